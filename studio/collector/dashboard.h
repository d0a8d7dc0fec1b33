// The studio's figures: the SQL of each, over quib.analytics read FINAL (a record stored
// twice counts once), and the page at /dashboard that draws them as SVG. Every number
// the page draws carries the value its query gave (data-value), so a test can hold the
// page against the SQL.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "clickhouse.h"

namespace studio {

enum class Shape {
    Stacked,    // rows [day, series, value]: columns per day, one colour per series
    Line,       // rows [day, value]
    Bars,       // rows [label, value]: horizontal bars, largest first
    Retention,  // rows [cohort, devices, day-1 devices, day-7 devices]
};

struct Figure {
    std::string id;
    std::string title;
    std::string unit;   // shown beside the numbers ("$", "devices", ...)
    Shape shape;
    std::string sql;
};

// The dashboard's figures, in page order.
const std::vector<Figure>& Figures();

// The query behind GET /v1/stats: one row [records, sessions, devices, revenue].
const std::string& StatsSql();

struct FigureData {
    const Figure* figure = nullptr;
    std::vector<nlohmann::json> rows;
    std::string error;   // the figure could not be read
};

// Runs every figure's query.
std::vector<FigureData> ReadFigures(const ClickHouse& clickhouse);
// {"records":N,"sessions":N,"devices":N,"revenue":X}; false with `error`.
bool ReadStats(const ClickHouse& clickhouse, nlohmann::json* stats, std::string* error);

// The whole page: the totals and one SVG plot per figure, sized for a phone held upright.
std::string RenderDashboard(const std::vector<FigureData>& figures, const nlohmann::json& stats);

}  // namespace studio
