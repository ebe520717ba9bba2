#include "pos/n_func.h"

// Filled in with the process walk.
int16_t n_func::of_process(const std::string&) { return 0; }
