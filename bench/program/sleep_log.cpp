// Loaded into dadex with LD_PRELOAD by the program benchmark: every nanosleep the program
// asks for is written to the file named by DADEX_SLEEP_LOG as one line
//   <start ns> <asked ns> <end ns>       (CLOCK_MONOTONIC)
// so the pauses the game asks for can be set against the time its turns really take.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

using NanosleepFunction = int (*)(const timespec*, timespec*);

long long nanoseconds(const timespec& t) {
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

long long now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return nanoseconds(t);
}

int logFile() {
    static int fd = [] {
        const char* path = std::getenv("DADEX_SLEEP_LOG");
        return path ? open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
    }();
    return fd;
}

}  // namespace

extern "C" int nanosleep(const timespec* asked, timespec* remaining) {
    static auto real = reinterpret_cast<NanosleepFunction>(dlsym(RTLD_NEXT, "nanosleep"));
    const long long start = now();
    const int result = real(asked, remaining);
    const long long end = now();
    if (logFile() >= 0 && asked) {
        char line[80];
        const int n =
            std::snprintf(line, sizeof line, "%lld %lld %lld\n", start, nanoseconds(*asked), end);
        if (n > 0) (void)!write(logFile(), line, static_cast<size_t>(n));
    }
    return result;
}
