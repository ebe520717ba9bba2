#pragma once
// Opens the program's main window w_main. The one place start-up reaches the
// main window.
void open_w_main();
