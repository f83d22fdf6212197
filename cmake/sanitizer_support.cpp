// Linked into every program of a sanitizer build.

// Drivers stay loaded, so that the leak checker still sees the globals that hold their memory.
extern "C" int dlclose(void*)
{
    return 0;
}

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1\n";
}

extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}

// The runtime guesses the bounds of a loaded driver's thread-local blocks, now and then wrongly, and the leak check
// then crashes on them. It reaches those blocks through the loader's own allocations anyway.
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}

extern "C" const char* __ubsan_default_options()
{
    return "print_stacktrace=1";
}
