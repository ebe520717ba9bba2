// Linked into the test programs and, in sanitizer builds, into xovreg: the
// allocations LeakSanitizer is told to ignore, and only those.
//
// - Fontconfig, which Qt's font lookup loads, keeps a few allocations to the
//   end of the process.
// - glibc keeps each thread's dlerror text in a buffer of that thread and
//   frees it as the thread ends, after the sanitizer has stopped looking at
//   the thread. A login runs on a detached worker (the ODBC driver manager
//   looks up the driver there); when the process ends while that worker is
//   still on its way out, the buffer is reported though nothing is lost.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:_dlerror_run\n";
}
