// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "process_alive.h"

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/types.h>
#include <cerrno>
#include <csignal>
#include <limits>
#endif

namespace hpm {

bool process_is_alive(qint64 pid) {
#ifdef Q_OS_WIN
    if (pid <= 0 || pid > 0xFFFFFFFFLL)
        return false;
    const HANDLE process =
        OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (process == nullptr)
        return GetLastError() == ERROR_ACCESS_DENIED;
    DWORD exit_code = 0;
    const bool running = GetExitCodeProcess(process, &exit_code) == 0 || exit_code == STILL_ACTIVE;
    CloseHandle(process);
    return running;
#else
    // 0 and negative ids would name process groups, and kill() would signal all of them.
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
#endif
}

}  // namespace hpm
