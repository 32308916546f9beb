#pragma once

namespace torvik {

struct PinTables {};

} // namespace torvik
