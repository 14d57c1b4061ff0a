/*
 * Sets SIGXFSZ to be ignored process-wide, on platforms that define it.
 */
#include "app/file_size_signal.h"

#include <csignal>

namespace file_size_signal {

void ignore()
{
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

}  // namespace file_size_signal
