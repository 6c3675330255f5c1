#include "app/ProcessSignals.h"

#include <signal.h>

#include <csignal>
#include <initializer_list>

namespace rollworks {

namespace {

volatile std::sig_atomic_t stopSignal = 0;

void OnStopSignal(int signal) {
    stopSignal = signal;
}

}  // namespace

void InstallProcessSignals() {
    struct sigaction stop {};
    stop.sa_handler = OnStopSignal;
    sigemptyset(&stop.sa_mask);
    // Once only: a second signal while the game winds down takes the default way out.
    stop.sa_flags = SA_RESETHAND | SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        // A signal the starter chose to ignore (nohup, a shell's background job) stays ignored.
        struct sigaction before {};
        if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        ::sigaction(signal, &stop, nullptr);
    }
    std::signal(SIGXFSZ, SIG_IGN);
}

int StopSignalReceived() {
    return stopSignal;
}

const char* SignalName(int signal) {
    switch (signal) {
        case SIGTERM:
            return "SIGTERM";
        case SIGINT:
            return "SIGINT";
        case SIGHUP:
            return "SIGHUP";
        default:
            return "a signal";
    }
}

void ClearStopSignal() {
    stopSignal = 0;
}

}  // namespace rollworks
