/*
 * Defines the three program-wide pointers; each stays null until xovreg's create or open makes its
 * object.
 */
#include "tray/decl/globals.h"

n_func* gfunc = nullptr;
nvo_external_func* gefunc = nullptr;
pb::transaction* sqlca = nullptr;
