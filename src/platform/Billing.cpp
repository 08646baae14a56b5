/*
 * Formats a local time and a millisecond count as a fixed-width string of digits.
 */
#include "platform/Billing.h"

#include <cstdio>

namespace Platform {

std::string TransactionIdAt(const std::tm& local, int milliseconds) {
    char buffer[40];
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 print as 202401; 42 milliseconds
    // print as 000042.
    std::snprintf(buffer, sizeof buffer, "%04d%02d%02d%02d%02d%02d%06d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, milliseconds);
    return buffer;
}

} // namespace Platform
