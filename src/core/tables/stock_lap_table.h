#pragma once

namespace torvik {

struct StockLapTable {};

} // namespace torvik
