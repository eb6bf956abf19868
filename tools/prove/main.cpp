// prove_campaign [--seeds N] [--stages N] [--out FILE] RES: plays the campaign with seeds 1 to N and
// writes the table (Markdown) to FILE, or to the standard output.

#include "tools/prove/campaign.h"

#include "engine/base/log.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    int seeds = 5;
    int stages = 24;
    std::string outFile;
    std::string resources;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--seeds" && hasValue) {
            seeds = std::atoi(argv[++i]);
        } else if (argument == "--stages" && hasValue) {
            stages = std::atoi(argv[++i]);
        } else if (argument == "--out" && hasValue) {
            outFile = argv[++i];
        } else {
            resources = argument;
        }
    }
    if (resources.empty() || seeds < 1 || stages < 1 || stages > 24) {
        std::fprintf(stderr, "usage: prove_campaign [--seeds N] [--stages 1-24] [--out FILE] RES\n");
        return 2;
    }
    // The game's own lines would drown the table.
    engine::setLogSink([](std::string_view) {});
    std::vector<std::vector<prove::StageResult>> campaigns;
    for (int seed = 1; seed <= seeds; ++seed) {
        campaigns.push_back(prove::playCampaign(static_cast<unsigned>(seed), stages, resources));
        std::fprintf(stderr, "prove: seed %d played\n", seed);
    }
    const std::string table = prove::campaignTable(campaigns);
    if (outFile.empty()) {
        std::cout << table;
    } else {
        std::ofstream(outFile) << table;
        std::fprintf(stderr, "prove: the table is in %s\n", outFile.c_str());
    }
    // The exit status says whether every stage was won on most seeds.
    return table.find("| no |") == std::string::npos ? 0 : 1;
}
