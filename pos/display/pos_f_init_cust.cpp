#include "pos/n_func.h"

// Placeholder until the customer-display selection is built: no display
// model is set up yet.
void n_func::pos_f_init_cust() {}
