/*
 * Checks at compile time that the fixed char fields keep their sizes.
 */
#include "protocol/wire/Records.h"

static_assert(sizeof(DeviceRecord::Name) == 34, "a device name holds at most 33 characters");
static_assert(sizeof(_tag_AP_ROFIILE::SSID) == 33, "an SSID holds at most 32 characters");
