#pragma once
// The program's global variables. They live from the application's open
// event to the end of the program.
class n_func;
class nvo_external_func;
namespace pb { class transaction; }

extern n_func* gfunc;
extern nvo_external_func* gefunc;
extern pb::transaction* sqlca;
