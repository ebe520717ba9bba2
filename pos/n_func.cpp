/*
 * The point-of-sale class's constructor and destructor, both defaulted.
 */
#include "pos/n_func.h"

n_func::n_func() = default;
n_func::~n_func() = default;
