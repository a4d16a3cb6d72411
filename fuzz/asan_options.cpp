// Freed blocks wait in AddressSanitizer's quarantine before reuse; with
// images of up to 512 KiB through several copies per input, the default (256 MB)
// mostly costs fresh pages. A smaller one still catches use after free
// within an input. ASAN_OPTIONS given at run time take precedence.
extern "C" const char *__asan_default_options();

extern "C" const char *__asan_default_options()
{
    return "quarantine_size_mb=32";
}
