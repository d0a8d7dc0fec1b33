// The /dashboard page: plain HTML with one inline SVG per figure, drawn here from the
// rows of the figure's query (no script, no charting library); it scales to the width
// of a phone held upright. Labels come from devices, so every text is escaped.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "dashboard.h"

namespace studio {
namespace {
using nlohmann::json;

// Indexed modulo 8 by Legend, Columns and BarPlot, so a ninth series or bar takes the first colour
// again. A change in the number of colours has to be carried into each of those `% 8`.
constexpr const char* kColours[] = {"#e8735a", "#4f9fd8", "#f2b84b", "#6cbf73", "#a879d6",
                                    "#e36aa3", "#5bc2c2", "#9b9b9b"};
// In SVG user units, not pixels: it sets the viewBox, and the style's `svg{width:100%}` scales the
// drawing to the page.
constexpr int kWidth = 640;

// Goes byte by byte, so UTF-8 sequences pass through unchanged. Both kinds of quote are replaced
// because the result is also put inside attributes. Apply it once per text: a second pass would
// turn "&lt;" into "&amp;lt;".
std::string Escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

// The exact number, as the query gave it (up to double precision).
std::string Exact(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}

// A number as a person reads it.
std::string Shown(double v, const std::string& unit) {
    char buf[40];
    // Zero is taken out first so that the foot of a dollar axis reads "$0" and not "$0.0000".
    // Below one dollar four decimals are kept: 0.0123 shows as "$0.0123", where two would leave
    // "$0.01". Units other than "$" and "%" are not printed, and their values are rounded to whole
    // numbers.
    if (unit == "$" && v == 0)
        std::snprintf(buf, sizeof buf, "$0");
    else if (unit == "$")
        std::snprintf(buf, sizeof buf, v < 1 ? "$%.4f" : "$%.2f", v);
    else if (unit == "%")
        std::snprintf(buf, sizeof buf, "%.1f%%", v);
    else
        std::snprintf(buf, sizeof buf, "%.0f", v);
    return buf;
}

// For coordinates and sizes only; a figure's values go through Exact or Shown.
std::string Num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

// A top for an axis of counts whose four steps are whole numbers.
double CountTop(double max) {
    // The plots draw grid lines at quarters of the top, so a multiple of 4 gives whole steps: a
    // maximum of 10 becomes 12, with lines at 0, 3, 6, 9 and 12. The floor of 4 also keeps the top
    // above zero when all the counts are zero, and the plots divide by it.
    return std::max(4.0, std::ceil(max / 4) * 4);
}

// "2026-12-23" as "12-23" under a column.
std::string ShortDay(const std::string& day) {
    return day.size() == 10 ? day.substr(5) : day;
}

// The leading space matters: callers append this straight after the closing quote of the previous
// attribute. The value goes through Exact, so it does not carry the rounding of the visible text.
std::string Mark(const std::string& figure, const std::string& x, const std::string& series,
                 double value) {
    return " data-figure=\"" + Escape(figure) + "\" data-x=\"" + Escape(x) +
           "\" data-series=\"" + Escape(series) + "\" data-value=\"" + Exact(value) + "\"";
}

// Lays the entries out in one row without wrapping. Text cannot be measured here, so the step to
// the next entry is estimated at 28 units plus 9 per byte: after "day 1" (5 bytes) x moves by 73,
// from 8 to 81. The order of `series` must be the one Columns uses, or the colours no longer
// match.
std::string Legend(const std::vector<std::string>& series, int y) {
    std::string svg;
    int x = 8;
    for (size_t i = 0; i < series.size(); ++i) {
        svg += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
               "\" width=\"14\" height=\"14\" rx=\"3\" fill=\"" + kColours[i % 8] + "\"/>";
        svg += "<text x=\"" + std::to_string(x + 20) + "\" y=\"" + std::to_string(y + 12) +
               "\" class=\"lg\">" + Escape(series[i]) + "</text>";
        x += 28 + static_cast<int>(series[i].size()) * 9;
    }
    return svg;
}

// Columns per x label; `stack[x][series]` values stacked in series order.
std::string Columns(const Figure& f, const std::vector<std::string>& xs,
                    const std::vector<std::string>& series,
                    const std::map<std::string, std::map<std::string, double>>& cells,
                    bool stacked) {
    // The 40 units above the plot hold the legend and the 70 to its left hold the axis numbers,
    // right-aligned at `left - 6`.
    const int top = 40, plotH = 220, bottom = top + plotH, left = 70, right = kWidth - 8;
    double max = 0;
    for (auto& x : xs) {
        double sum = 0;
        for (auto& s : series) {
            // `at` throws for an unknown label, so each entry of `xs` must be a key of `cells`;
            // Plot fills the two together. A missing series counts as 0.
            auto it = cells.at(x).find(s);
            const double v = it == cells.at(x).end() ? 0 : it->second;
            // The tallest thing to fit is the whole pile when stacked, but the largest single bar
            // when the bars stand side by side.
            sum = stacked ? sum + v : std::max(sum, v);
        }
        max = std::max(max, sum);
    }
    // Percentages keep a fixed axis up to 100 whatever the data. Dollars keep their plain maximum,
    // since their steps need not be whole.
    if (f.unit == "%") max = 100;
    else if (f.unit != "$") max = CountTop(max);
    // Dollar figures skip CountTop, so a set of zero sums would otherwise lead to a division by
    // zero in the bar heights.
    if (max <= 0) max = 1;
    std::string svg = "<svg viewBox=\"0 0 " + std::to_string(kWidth) + " " +
                      std::to_string(bottom + 44) + "\" role=\"img\" aria-label=\"" +
                      Escape(f.title) + "\">";
    svg += Legend(series, 8);
    for (int g = 0; g <= 4; ++g) {
        const double v = max * g / 4;
        // SVG's y grows downwards, so heights are subtracted from `bottom`: with bottom at 260,
        // the first line above the base lies at 260 - 55 = 205.
        const double y = bottom - plotH * g / 4.0;
        svg += "<line x1=\"" + std::to_string(left) + "\" x2=\"" + std::to_string(right) +
               "\" y1=\"" + Num(y) + "\" y2=\"" + Num(y) + "\" class=\"grid\"/>";
        svg += "<text x=\"" + std::to_string(left - 6) + "\" y=\"" + Num(y + 4) +
               "\" class=\"ax\" text-anchor=\"end\">" + Shown(v, f.unit) + "</text>";
    }
    // Each label gets an equal slot of the 562 units, and its bars fill 80 % of it up to 60 units.
    // Ten labels give slots of 56.2 and groups of about 45; five give slots of 112.4 and groups
    // capped at 60.
    const double slot = (right - left) / std::max<double>(1, xs.size());
    const double groupW = std::min(slot * 0.8, 60.0);
    const double barW = stacked ? groupW : groupW / std::max<double>(1, series.size());
    for (size_t i = 0; i < xs.size(); ++i) {
        const std::string& x = xs[i];
        const double x0 = left + slot * i + (slot - groupW) / 2;
        double base = 0;
        for (size_t s = 0; s < series.size(); ++s) {
            auto it = cells.at(x).find(series[s]);
            // Nothing is drawn for a missing pair, but `s` still advances, so the later series
            // keep their colour and their place in the group.
            if (it == cells.at(x).end()) continue;
            const double v = it->second, h = plotH * v / max;
            const double bx = stacked ? x0 : x0 + barW * s;
            // `base` is the height already piled up in this column, so a stacked part starts where
            // the previous one ended.
            const double by = bottom - (stacked ? base : 0) - h;
            svg += "<rect x=\"" + Num(bx) + "\" y=\"" + Num(by) + "\" width=\"" +
                   Num(std::max(1.0, barW - 1)) + "\" height=\"" + Num(h) + "\" fill=\"" +
                   kColours[s % 8] + "\"" + Mark(f.id, x, series[s], v) + "><title>" +
                   Escape(x + " · " + series[s] + ": " + Shown(v, f.unit)) + "</title></rect>";
            if (stacked) base += h;
        }
        // Labels every column up to 16, then every n/16th rounded up, so the texts do not run into
        // each other: 40 columns give a step of 3 and 14 labels.
        if (xs.size() <= 16 || i % ((xs.size() + 15) / 16) == 0)
            svg += "<text x=\"" + Num(x0 + groupW / 2) + "\" y=\"" + std::to_string(bottom + 18) +
                   "\" class=\"ax\" text-anchor=\"middle\">" + Escape(ShortDay(x)) + "</text>";
    }
    svg += "</svg>";
    return svg;
}

// Takes rows of [label, value] in the order they should appear. Points are spaced evenly by
// position, not by date, so a day without a row leaves no gap in the line.
std::string LinePlot(const Figure& f, const std::vector<json>& rows) {
    const int top = 16, plotH = 220, bottom = top + plotH, left = 56, right = kWidth - 28;
    double max = 1;
    for (auto& r : rows) max = std::max(max, AsNumber(r[1]));
    max = CountTop(max);
    std::string svg = "<svg viewBox=\"0 0 " + std::to_string(kWidth) + " " +
                      std::to_string(bottom + 40) + "\" role=\"img\" aria-label=\"" +
                      Escape(f.title) + "\">";
    for (int g = 0; g <= 4; ++g) {
        const double y = bottom - plotH * g / 4.0;
        svg += "<line x1=\"" + std::to_string(left) + "\" x2=\"" + std::to_string(right) +
               "\" y1=\"" + Num(y) + "\" y2=\"" + Num(y) + "\" class=\"grid\"/>";
        svg += "<text x=\"" + std::to_string(left - 6) + "\" y=\"" + Num(y + 4) +
               "\" class=\"ax\" text-anchor=\"end\">" + Shown(max * g / 4, f.unit) + "</text>";
    }
    const size_t n = rows.size();
    // A single point goes in the middle; the general formula would divide by n - 1 = 0. With more,
    // the first lies on `left` and the last on `right`.
    auto px = [&](size_t i) { return n <= 1 ? (left + right) / 2.0 : left + (right - left) * i / double(n - 1); };
    auto py = [&](double v) { return bottom - plotH * v / max; };
    std::string path;
    for (size_t i = 0; i < n; ++i)
        path += (i ? " L" : "M") + Num(px(i)) + " " + Num(py(AsNumber(rows[i][1])));
    // One point makes no line, so only its circle is drawn.
    if (n > 1) svg += "<path d=\"" + path + "\" class=\"line\"/>";
    for (size_t i = 0; i < n; ++i) {
        const std::string x = AsText(rows[i][0]);
        const double v = AsNumber(rows[i][1]);
        // This shape has a single series, so the unit stands in as its name in the marks.
        svg += "<circle cx=\"" + Num(px(i)) + "\" cy=\"" + Num(py(v)) + "\" r=\"5\" class=\"dot\"" +
               Mark(f.id, x, f.unit, v) + "><title>" + Escape(x + ": " + Shown(v, f.unit)) +
               "</title></circle>";
        // The same thinning as in Columns, with at most 12 labels: 30 points give a step of 3 and
        // 10 labels.
        if (n <= 12 || i % ((n + 11) / 12) == 0)
            svg += "<text x=\"" + Num(px(i)) + "\" y=\"" + std::to_string(bottom + 20) +
                   "\" class=\"ax\" text-anchor=\"middle\">" + Escape(ShortDay(x)) + "</text>";
    }
    svg += "</svg>";
    return svg;
}

std::string BarPlot(const Figure& f, const std::vector<json>& rows) {
    // Labels in the left 42 %, bars up to 40 % beyond them, the value after the bar.
    const int rowH = 30, left = 8, right = kWidth - 8;
    // The labels end at about 270 and the longest bar is about 250 long, so it stops near 520 and
    // leaves some 110 units for the value written after it.
    const double labelEnd = left + (right - left) * 0.42, barMax = (right - left) * 0.40;
    // Starting from 1 keeps the division for the bar widths defined when the values are all zero.
    double max = 1;
    for (auto& r : rows) max = std::max(max, AsNumber(r[1]));
    const int height = std::max<int>(1, static_cast<int>(rows.size())) * rowH + 8;
    std::string svg = "<svg viewBox=\"0 0 " + std::to_string(kWidth) + " " +
                      std::to_string(height) + "\" role=\"img\" aria-label=\"" +
                      Escape(f.title) + "\">";
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string label = AsText(rows[i][0]);
        const double v = AsNumber(rows[i][1]);
        const double y = 4 + rowH * static_cast<double>(i);
        // At least one unit wide, so that a zero or tiny value still leaves a mark that carries
        // its title and data attributes.
        const double w = std::max(1.0, barMax * v / max);
        svg += "<rect x=\"" + Num(labelEnd) + "\" y=\"" + Num(y + 4) + "\" width=\"" + Num(w) +
               "\" height=\"" + std::to_string(rowH - 8) + "\" rx=\"4\" fill=\"" + kColours[i % 8] +
               "\"" + Mark(f.id, label, f.unit, v) + "><title>" +
               Escape(label + ": " + Shown(v, f.unit)) + "</title></rect>";
        const std::string shortLabel = label.size() > 28 ? label.substr(0, 27) + "…" : label;
        svg += "<text x=\"" + Num(labelEnd - 6) + "\" y=\"" + Num(y + 20) +
               "\" class=\"lb\" text-anchor=\"end\">" + Escape(shortLabel) + "</text>";
        svg += "<text x=\"" + Num(labelEnd + w + 6) + "\" y=\"" + Num(y + 20) + "\" class=\"lb\">" +
               Shown(v, f.unit) + "</text>";
    }
    svg += "</svg>";
    return svg;
}

// Picks the drawing for a figure. An error is looked at before the empty rows, so a failed query
// is not shown as "Nothing stored yet." Line and Bars draw the rows as they are; the other two
// shapes are first turned into a table of cells for Columns.
std::string Plot(const FigureData& data) {
    const Figure& f = *data.figure;
    if (!data.error.empty()) return "<p class=\"err\">Could not be read: " + Escape(data.error) + "</p>";
    if (data.rows.empty()) return "<p class=\"none\">Nothing stored yet.</p>";
    if (f.shape == Shape::Line) return LinePlot(f, data.rows);
    if (f.shape == Shape::Bars) return BarPlot(f, data.rows);
    std::vector<std::string> xs, series;
    std::map<std::string, std::map<std::string, double>> cells;
    if (f.shape == Shape::Stacked) {
        std::set<std::string> seen;
        for (auto& r : data.rows) {
            const std::string x = AsText(r[0]), s = AsText(r[1]);
            // Must come before the assignment below, which creates the entry for `x`. Labels keep
            // the order of the rows, so the query's ORDER BY decides the order of the columns.
            if (cells.find(x) == cells.end()) xs.push_back(x);
            cells[x][s] = AsNumber(r[2]);
            if (seen.insert(s).second) series.push_back(s);
        }
        // Sorted by name, so the colours and the stacking do not depend on which series turned up
        // first in the rows.
        std::sort(series.begin(), series.end());
        return Columns(f, xs, series, cells, true);
    }
    // Retention: the share of each cohort's devices seen again 1 and 7 days after its first.
    series = {"day 1", "day 7"};
    for (auto& r : data.rows) {
        const std::string x = AsText(r[0]);
        // Guards the divisions below against a cohort of 0. With 40 devices of which 10 came back
        // the next day, "day 1" becomes 25.
        const double devices = std::max(1.0, AsNumber(r[1]));
        xs.push_back(x);
        cells[x]["day 1"] = 100.0 * AsNumber(r[2]) / devices;
        cells[x]["day 7"] = 100.0 * AsNumber(r[3]) / devices;
    }
    return Columns(f, xs, series, cells, false);
}

// Shows the rows as the query gave them, so retention lists device counts here while its plot
// shows percentages. Without rows it adds nothing, since Plot already prints a message.
std::string Table(const FigureData& data) {
    if (data.rows.empty()) return "";
    std::string html = "<details><summary>Numbers</summary><table>";
    for (auto& r : data.rows) {
        html += "<tr>";
        for (auto& v : r) html += "<td>" + Escape(AsText(v)) + "</td>";
        html += "</tr>";
    }
    return html + "</table></details>";
}

// The class names here are the ones the plot functions write into their SVG and messages, so
// rename them in both places.
constexpr const char* kStyle = R"(
:root{color-scheme:light;font-family:system-ui,-apple-system,"Segoe UI",Roboto,sans-serif}
body{margin:0;background:#fbf6ef;color:#3b2f2a}
header{background:#e8735a;color:#fff;padding:14px 16px}
header h1{margin:0;font-size:1.3rem}
header p{margin:4px 0 0;font-size:.85rem;opacity:.9}
main{max-width:720px;margin:0 auto;padding:8px 10px 24px}
.totals{display:grid;grid-template-columns:repeat(2,1fr);gap:8px;margin:8px 0 4px}
.totals div{background:#fff;border-radius:12px;padding:10px 12px;box-shadow:0 1px 3px #0002}
.totals b{display:block;font-size:1.4rem}
.totals span{font-size:.8rem;color:#7a6a60}
figure{background:#fff;border-radius:12px;margin:12px 0;padding:10px 10px 6px;box-shadow:0 1px 3px #0002}
figcaption{font-weight:600;margin:0 0 6px}
svg{width:100%;height:auto;display:block}
.grid{stroke:#eee3d8;stroke-width:1}
.ax{font-size:13px;fill:#7a6a60}
.lb{font-size:13px;fill:#3b2f2a}
.lg{font-size:14px;fill:#3b2f2a}
.line{fill:none;stroke:#4f9fd8;stroke-width:3}
.dot{fill:#4f9fd8;stroke:#fff;stroke-width:2}
details{font-size:.8rem;color:#7a6a60}
table{border-collapse:collapse}
td{padding:1px 8px 1px 0}
.err{color:#b3261e}
.none{color:#7a6a60}
)";
}  // namespace

std::string RenderDashboard(const std::vector<FigureData>& figures, const json& stats) {
    std::string html =
        "<!doctype html><html lang=\"en\"><head><meta charset=\"utf-8\">"
        "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\">"
        "<title>Quib studio</title><style>";
    html += kStyle;
    html += "</style></head><body><header><h1>Quib studio</h1><p>Every record counted once "
            "(read FINAL by session and seq). Times are the devices' own clocks.</p></header><main>";
    html += "<section class=\"totals\">";
    // Pairs of the key in `stats`, as ReadStats writes it, and the text shown below the number.
    const std::pair<const char*, const char*> totals[] = {
        {"records", "records"}, {"sessions", "sessions"}, {"devices", "devices"},
        {"revenue", "revenue (USD)"}};
    for (auto& [key, label] : totals) {
        // A missing key shows as 0, and so does a null `stats`, for which `contains` is false.
        const double v = stats.contains(key) ? stats[key].get<double>() : 0;
        html += std::string("<div><b data-stat=\"") + key + "\" data-value=\"" + Exact(v) + "\">" +
                Shown(v, std::string(key) == "revenue" ? "$" : "") + "</b><span>" + label +
                "</span></div>";
    }
    html += "</section>";
    for (const FigureData& data : figures) {
        html += "<figure id=\"" + data.figure->id + "\"><figcaption>" +
                Escape(data.figure->title) + "</figcaption>" + Plot(data) + Table(data) +
                "</figure>";
    }
    html += "</main></body></html>";
    return html;
}

std::vector<FigureData> ReadFigures(const ClickHouse& clickhouse) {
    std::vector<FigureData> out;
    for (const Figure& f : Figures()) {
        FigureData data;
        // Points into the static list that Figures() returns, which lives as long as the program,
        // so the result can be handed on freely.
        data.figure = &f;
        // The returned flag is not used: Plot tells a failure by `data.error`, so one unreadable
        // figure leaves the others on the page.
        clickhouse.Select(f.sql, &data.rows, &data.error);
        out.push_back(std::move(data));
    }
    return out;
}

// Relies on the column order of StatsSql(). `stats` is assigned only on success, and the counts
// are cast to integers so that the JSON holds 12 and not 12.0.
bool ReadStats(const ClickHouse& clickhouse, json* stats, std::string* error) {
    std::vector<json> rows;
    if (!clickhouse.Select(StatsSql(), &rows, error)) return false;
    if (rows.size() != 1 || rows[0].size() != 4) {
        *error = "the totals query gave no row";
        return false;
    }
    *stats = {{"records", static_cast<uint64_t>(AsNumber(rows[0][0]))},
              {"sessions", static_cast<uint64_t>(AsNumber(rows[0][1]))},
              {"devices", static_cast<uint64_t>(AsNumber(rows[0][2]))},
              {"revenue", AsNumber(rows[0][3])}};
    return true;
}

}  // namespace studio
