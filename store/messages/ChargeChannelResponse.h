/*
 * The payload is a bare list of ChargeChannel, with no data struct around it.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>
#include "store/messages/ChargeChannel.h"
#include "store/network/Response.h"

namespace NetWork {

struct ChargeChannelResponse : ResponseWith<ChargeChannelResponse, std::vector<ChargeChannel>> {};

}  // namespace NetWork
