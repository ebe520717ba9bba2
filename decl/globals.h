#pragma once
// The program's global variables. gfunc and gefunc live from the
// application's open event to the end of the program; sqlca from its create
// to its destroy event.
#include <cstdint>
#include <string>

class n_func;
class nvo_external_func;
namespace pb { class transaction; }

extern n_func* gfunc;
extern nvo_external_func* gefunc;
extern pb::transaction* sqlca;

// Version texts of the settings file, section "XOVSOFT".
extern std::string gs_vername;
extern std::string gs_versions;

// Declared for the suite's screens; nothing in this program uses them.
extern std::string gs_path, is_billno, is_tableno, gs_seriesno, gs_typeno;
extern int32_t gl_result, gl_lhwnda, gl_tohandle, gl_handle, pda_handle, gl_hook, gl_longparm, gs_interpro,
    gwl_wndproc, sw_shownormal, gwl_userdata;
extern int16_t gi_file;
extern uint32_t wm_close;
