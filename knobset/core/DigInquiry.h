#pragma once
// The digitizer inquiries the sheet and its pages make. None of them tests
// for a library error: the caller shows whatever the library answers.

#include <cstdint>
#include <string>

// QdigInquire (digitizer, type, null): the value answered.
int32_t DigInquire(int32_t digitizer, int32_t type);
// QdigInquire (digitizer, type, &double) for the items read as doubles.
double DigInquireDouble(int32_t digitizer, int32_t type);
// The camera format name (Q_FORMAT, at most 384 characters).
std::string DigFormatName(int32_t digitizer);
// QsysInquire of the system that owns the digitizer.
int32_t DigOwnerSystemInquire(int32_t digitizer, int32_t type);
