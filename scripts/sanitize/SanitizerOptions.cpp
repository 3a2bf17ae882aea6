// The sanitizer build's run-time options, built into each of its programs (the runtimes ask for
// these functions at start-up). An ASAN_OPTIONS, LSAN_OPTIONS or UBSAN_OPTIONS variable still
// overrides any of them for one run.

extern "C" {

// Leaks are looked for at the exit; a stack object used after its function returned, string
// functions reading past the terminator and globals initialised out of order are all faults.
const char* __asan_default_options() {
  return "detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1:"
         "check_initialization_order=1:strict_init_order=1";
}

// Only leaks made inside system libraries are suppressed, each with its reason in the file.
const char* __lsan_default_options() {
  return "suppressions=" NUBO_SANITIZE_DIR "/lsan.supp:print_suppressions=0";
}

// Any undefined behaviour ends the program with the stack that led to it.
const char* __ubsan_default_options() {
  return "print_stacktrace=1:halt_on_error=1";
}
}
