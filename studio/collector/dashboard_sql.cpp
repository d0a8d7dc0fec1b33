// The SQL of the studio's figures. Every query reads quib.analytics FINAL: the table
// replaces rows of the same (session, seq) only at a background merge, and FINAL applies
// that on the read, so a batch stored twice counts once (docs/studio.md measures it).
// visitParamExtract* reads the flat params objects the game writes on every server version.
#include "dashboard.h"

namespace studio {
namespace {
// These macros are string literals, which the compiler joins with the neighbouring pieces of a
// query; the spaces around them have to be in those pieces.
#define QUIB_RECORDS "quib.analytics FINAL"
#define QUIB_IMPRESSION "kind = 'event' AND name = 'ad_impression'"
#define QUIB_VALUE "visitParamExtractFloat(params, 'value')"
// Amounts in other currencies are left out of the sums, not converted.
#define QUIB_USD "visitParamExtractString(params, 'currency') = 'USD'"
// A missing ad_unit_name is extracted as an empty string, so those impressions share one label
// instead of an empty one.
#define QUIB_FORMAT                                                                         \
    "if(visitParamExtractString(params, 'ad_unit_name') = '', 'app-open or native', "      \
    "visitParamExtractString(params, 'ad_unit_name'))"
}  // namespace

// Built on the first call and then kept, so pointers to its entries stay valid. The columns of
// each query must follow the row layout of its Shape, because the plots read them by position. A
// session that runs past midnight counts once, on the day of its earliest record. Retention asks
// for the exact day: a device first seen on 1 March counts for day 7 if it has a record on 8
// March, but not if it only has one on 7 March.
const std::vector<Figure>& Figures() {
    static const std::vector<Figure> figures = {
        {"revenue", "Revenue per day by ad format", "$", Shape::Stacked,
         "SELECT toString(toDate(time)) AS day, " QUIB_FORMAT " AS format, "
         "sum(" QUIB_VALUE ") AS revenue FROM " QUIB_RECORDS " WHERE " QUIB_IMPRESSION
         " AND " QUIB_USD " GROUP BY day, format ORDER BY day, format"},
        {"devices", "Daily active devices", "devices", Shape::Line,
         "SELECT toString(toDate(time)) AS day, uniqExact(device) AS devices FROM " QUIB_RECORDS
         " GROUP BY day ORDER BY day"},
        {"sessions", "Sessions per day", "sessions", Shape::Line,
         "SELECT toString(day) AS day, count() AS sessions FROM (SELECT session, "
         "toDate(min(time)) AS day FROM " QUIB_RECORDS " GROUP BY session) GROUP BY day "
         "ORDER BY day"},
        {"retention", "Day-1 and day-7 retention by install cohort", "%", Shape::Retention,
         "SELECT toString(first_day) AS cohort, count() AS devices, "
         "countIf(has(days, first_day + 1)) AS day1, countIf(has(days, first_day + 7)) AS day7 "
         "FROM (SELECT device, min(day) AS first_day, groupUniqArray(day) AS days FROM "
         "(SELECT device, toDate(time) AS day FROM " QUIB_RECORDS ") GROUP BY device) "
         "GROUP BY first_day ORDER BY first_day"},
        {"impressions_format", "Ad impressions per format", "impressions", Shape::Bars,
         "SELECT " QUIB_FORMAT " AS format, count() AS impressions FROM " QUIB_RECORDS
         " WHERE " QUIB_IMPRESSION " GROUP BY format ORDER BY impressions DESC, format"},
        {"impressions_scene", "Ad impressions per scene", "impressions", Shape::Bars,
         "SELECT if(scene = '', '(none)', scene) AS scene_name, count() AS impressions FROM "
         QUIB_RECORDS " WHERE " QUIB_IMPRESSION
         " GROUP BY scene_name ORDER BY impressions DESC, scene_name"},
        {"events", "The 20 most frequent events", "events", Shape::Bars,
         "SELECT name, count() AS n FROM " QUIB_RECORDS
         " WHERE kind = 'event' GROUP BY name ORDER BY n DESC, name LIMIT 20"},
    };
    return figures;
}

// The revenue uses the same conditions as the revenue figure, so the total matches the sum of that
// figure's columns over the same data. ReadStats takes the four columns by position.
const std::string& StatsSql() {
    static const std::string sql =
        "SELECT count() AS records, uniqExact(session) AS sessions, uniqExact(device) AS "
        "devices, sumIf(" QUIB_VALUE ", " QUIB_IMPRESSION " AND " QUIB_USD
        ") AS revenue FROM " QUIB_RECORDS;
    return sql;
}

}  // namespace studio
