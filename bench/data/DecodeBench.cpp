// Decoding a prize list's answer of services, against parsing the same data written as JSON. The codec should
// take at most a quarter of the JSON parser's time, and twice the services should take about twice as long.

#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/WireValue.h"
#include "data/compati/record/ServiceInfo.h"

namespace zubrix {
namespace {

// Every service nests this many prize records, so 1000 services bring 3000 of them along.
constexpr int PRIZES = 3;

// Builds a service from its id alone. answerOf and jsonOf both ask for the ids from 0 up, so the
// two formats carry the same data.
Ref<ServiceInfo> service(int id) {
    auto info = std::make_shared<ServiceInfo>();
    info->id = id;
    info->name = "ふわふわねこ ぬいぐるみ " + std::to_string(id);
    info->image_filename = "service/" + std::to_string(id) + ".png";
    info->categoryIds = std::vector<std::int32_t>{1, 2};
    std::vector<Ref<ServicePrize>> prizes;
    for (int spot = 1; spot <= PRIZES; ++spot) {
        auto prize = std::make_shared<ServicePrize>();
        // Unique across the services as long as PRIZES is at most 10: service 7 gets the prizes
        // 71, 72 and 73.
        prize->id = id * 10 + spot;
        prize->service_id = id;
        prize->name = "Prize " + std::to_string(prize->id);
        prize->stock_num = 20;
        prize->image_filename = "prize/" + std::to_string(prize->id) + ".png";
        prizes.push_back(prize);
    }
    info->prizes = std::move(prizes);
    info->softwareService = std::make_shared<SoftwareService>();
    info->softwareService->z2d_service_id = id;
    info->softwareService->price = 100;
    // Goes round 1, 2 and 3: id 0 gives 1, id 2 gives 3 and id 3 gives 1 again.
    info->softwareService->crane_game_def_id = 1 + id % 3;
    info->playingNum = 3;
    return info;
}

// The answer as the server writes it.
Bytes answerOf(int services) {
    WireValue::List list;
    for (int id = 0; id < services; ++id) list.emplace_back(service(id));
    Bytes bytes;
    // Written as the server's side, because decode reads it as the client's.
    CompatibleDataIO::write(bytes, WireValue(std::move(list)), -1, WireSide::Server);
    return bytes;
}

// Spells out the fields that service() sets, and discountId at its default. A field set there has
// to be added here too, or the two formats no longer compare like with like.
std::string jsonOf(int services) {
    nlohmann::json list = nlohmann::json::array();
    for (int id = 0; id < services; ++id) {
        const auto info = service(id);
        nlohmann::json prizes = nlohmann::json::array();
        // service() fills in prizes, categoryIds and softwareService for every id, so they are
        // dereferenced without a check.
        for (const auto& prize : *info->prizes)
            prizes.push_back({{"id", prize->id},
                              {"service_id", prize->service_id},
                              {"name", prize->name},
                              {"stock_num", prize->stock_num},
                              {"image_filename", prize->image_filename}});
        const auto& terms = *info->softwareService;
        list.push_back({{"id", info->id},
                        {"name", info->name},
                        {"image_filename", info->image_filename},
                        {"categoryIds", *info->categoryIds},
                        {"prizes", prizes},
                        {"softwareService",
                         {{"z2d_service_id", terms.z2d_service_id},
                          {"price", terms.price},
                          {"discountId", terms.discountId},
                          {"crane_game_def_id", terms.crane_game_def_id}}},
                        {"playingNum", info->playingNum}});
    }
    // Without an indent dump() writes no whitespace between the values, so the parser has none to
    // skip.
    return list.dump();
}

void decode(benchmark::State& state) {
    // Made once before the loop, so that only the reading is timed.
    const Bytes answer = answerOf(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(CompatibleDataIO::read(answer, WireSide::Client));
}

void parseJson(benchmark::State& state) {
    const std::string text = jsonOf(static_cast<int>(state.range(0)));
    // Each pass builds the whole tree of values and frees it again, both within the timed loop.
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
}

// The two decode runs differ only in their count, so their ratio shows how the time grows; the
// JSON run is to be set against the one of 2000.
BENCHMARK(decode)->Arg(1000)->Name("data/decode 1000 services")->Unit(benchmark::kMicrosecond);
BENCHMARK(decode)->Arg(2000)->Name("data/decode 2000 services")->Unit(benchmark::kMicrosecond);
BENCHMARK(parseJson)->Arg(2000)->Name("data/parse 2000 services as JSON")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zubrix
