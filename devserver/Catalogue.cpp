#include "devserver/Catalogue.h"

#include <algorithm>
#include <memory>

#include "data/compati/record/CountryInfo.h"

namespace zubrix::devserver {

const std::vector<Catalogue::Country>& Catalogue::countries() {
    static const std::vector<Country> list = {
        {1, "日本"},
        {2, "台灣"},
        {3, "United States"},
    };
    return list;
}

bool Catalogue::hasCountry(int id) {
    const auto& list = countries();
    return std::any_of(list.begin(), list.end(), [id](const Country& country) { return country.id == id; });
}

WireValue Catalogue::countryList() {
    WireValue::List list;
    for (const auto& country : countries()) {
        auto info = std::make_shared<CountryInfo>();
        info->id = country.id;
        info->name = country.name;
        list.emplace_back(std::move(info));
    }
    return list;
}

}  // namespace zubrix::devserver
