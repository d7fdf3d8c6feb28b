// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// What a long random run leaves behind when it dies or hangs: the seed, the step and what happened in it.
// A crash or a sanitizer report ends the process before Qt Test can say which step it was in, and a step
// that hangs in a nested event loop never returns to the test function that would fail it.

#include <QByteArray>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace TrelvoTest {

// The note printed on a fatal signal, a sanitizer's report or the watchdog's alarm. A fixed buffer, so that
// a signal handler may write it.
inline char *StepNote()
{
    static char note[4096];
    return note;
}

inline void SetStepNote(const QByteArray &text)
{
    const size_t n = std::min(size_t(text.size()), size_t(4095));
    std::memcpy(StepNote(), text.constData(), n);
    StepNote()[n] = '\0';
}

inline void WriteStepNote()
{
    const char *note = StepNote();
    if (*note == '\0')
        return;
    const char head[] = "\n== the random host's last step ==\n";
    (void)!write(STDERR_FILENO, head, sizeof head - 1);
    (void)!write(STDERR_FILENO, note, std::strlen(note));
    (void)!write(STDERR_FILENO, "\n", 1);
}

// The handlers found before ours: ours writes the note, puts the earlier one back and raises the signal
// again for it (Qt Test's, or the sanitizer's, which then report as they would have).
inline struct sigaction *EarlierHandlers()
{
    static struct sigaction earlier[NSIG];
    return earlier;
}

extern "C" inline void WriteStepNoteOnSignal(int signal)
{
    WriteStepNote();
    sigaction(signal, &EarlierHandlers()[signal], nullptr);
    raise(signal);
}

inline void InstallStepNoteHandlers()
{
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
        struct sigaction ours = {};
        ours.sa_handler = &WriteStepNoteOnSignal;
        sigemptyset(&ours.sa_mask);
        sigaction(signal, &ours, &EarlierHandlers()[signal]);
    }
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(&WriteStepNote);
#endif
}

// Aborts the process with the step note when a step runs longer than the limit.
class StepWatchdog
{
public:
    explicit StepWatchdog(std::chrono::seconds limit)
        : m_limit(limit)
        , m_thread([this] {
            Watch();
        })
    {
    }
    ~StepWatchdog()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_quit = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }
    StepWatchdog(const StepWatchdog &) = delete;
    StepWatchdog &operator=(const StepWatchdog &) = delete;

    void Arm()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_deadline = std::chrono::steady_clock::now() + m_limit;
            m_armed = true;
        }
        m_wake.notify_one();
    }
    void Disarm()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_armed = false;
    }

private:
    void Watch()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_quit) {
            if (!m_armed) {
                m_wake.wait(lock);
                continue;
            }
            m_wake.wait_until(lock, m_deadline);
            if (m_armed && !m_quit && std::chrono::steady_clock::now() >= m_deadline) {
                // The handler of SIGABRT adds the note.
                fprintf(stderr, "\nthe step took more than %lld s\n", static_cast<long long>(m_limit.count()));
                std::abort();
            }
        }
    }

    const std::chrono::seconds m_limit;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::chrono::steady_clock::time_point m_deadline;
    bool m_armed = false;
    bool m_quit = false;
    std::thread m_thread; // last: it starts watching once everything above is made
};

} // namespace TrelvoTest
