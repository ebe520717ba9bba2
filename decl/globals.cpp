/*
 * Defines the program's globals with their starting values: the three object pointers start null
 * and the numbers start at zero, except gs_interpro at 500 and sw_shownormal at 1.
 */
#include "decl/globals.h"

n_func* gfunc = nullptr;
nvo_external_func* gefunc = nullptr;
pb::transaction* sqlca = nullptr;

std::string gs_vername;
std::string gs_versions;

std::string gs_path, is_billno, is_tableno, gs_seriesno, gs_typeno;
int32_t gl_result = 0, gl_lhwnda = 0, gl_tohandle = 0, gl_handle = 0, pda_handle = 0, gl_hook = 0, gl_longparm = 0,
        gs_interpro = 500, gwl_wndproc = 0, sw_shownormal = 1, gwl_userdata = 0;
int16_t gi_file = 0;
uint32_t wm_close = 0;
