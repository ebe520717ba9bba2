#pragma once
// The user32 entries that the main window declares for its tray menu, with
// their declared argument types (every value an unsigned 32-bit number).
#include <cstdint>
#include <string>

#include "decl/structures.h"

namespace w_main_externals {

uint32_t getcursorpos(pointapi& lppoint);
uint32_t findwindow(uint32_t lpclassname, const std::string& lpwindowname);
uint32_t createpopupmenu();
uint32_t destroymenu(uint32_t hmenu);
uint32_t appendmenu(uint32_t hmenu, uint32_t wflags, uint32_t widnewitem, const std::string& lpnewitem);
uint32_t showwindow(uint32_t hwnd, uint32_t ncmdshow);
uint32_t trackpopupmenu(uint32_t hmenu, uint32_t wflags, uint32_t xx, uint32_t yy, uint32_t nreserved, uint32_t hwnd,
                        uint32_t abc);

}  // namespace w_main_externals
