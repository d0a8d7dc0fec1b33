// Every value the dashboard page draws, keyed "figure|x|series" (the data-* marks of its SVG).
#pragma once

#include <map>
#include <regex>
#include <string>

namespace studiotest {

inline std::map<std::string, double> DrawnValues(const std::string& html) {
    std::map<std::string, double> out;
    const std::regex mark(
        "data-figure=\"([^\"]*)\" data-x=\"([^\"]*)\" data-series=\"([^\"]*)\" data-value=\"([^\"]*)\"");
    for (std::sregex_iterator it(html.begin(), html.end(), mark), end; it != end; ++it)
        out[(*it)[1].str() + "|" + (*it)[2].str() + "|" + (*it)[3].str()] = std::stod((*it)[4].str());
    return out;
}

}  // namespace studiotest
