// libtovraplatform: identification of the platform layer build.
extern "C" __attribute__((visibility("default"))) const char* TovraPlatformVersion() { return "1.0"; }
