// artgen OUTPUT_DIR [NAME_FILTER]: draws every sprite of the game into OUTPUT_DIR as PNG
// files with their sidecars. Exits non-zero, saying why, if anything cannot be written.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "Sprites.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: artgen OUTPUT_DIR [NAME_FILTER]\n");
        return 2;
    }
    const std::string dir = argv[1];
    const std::string filter = argc == 3 ? argv[2] : "";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) {
        std::fprintf(stderr, "artgen: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }

    artgen::SpriteCatalog catalog;
    // The big backgrounds go first so that they are not the last jobs left running.
    artgen::AddMapSprites(catalog);
    artgen::AddBackgroundSprites(catalog);
    artgen::AddEffectSprites(catalog);
    artgen::AddGemSprites(catalog);
    artgen::AddCellSprites(catalog);
    artgen::AddUiSprites(catalog);
    artgen::AddHeaderSprites(catalog);
    artgen::AddCharacterSprites(catalog);
    artgen::AddHeroSprites(catalog);
    artgen::AddBossSprites(catalog);
    artgen::AddAdSprites(catalog);
    artgen::AddShareSprites(catalog);

    auto start = std::chrono::steady_clock::now();
    int threads = int(std::max(1u, std::min(16u, std::thread::hardware_concurrency())));
    if (!catalog.WriteAll(dir, filter, threads)) return 1;
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("artgen: %zu sprites in %s (%.2f s)\n", catalog.Entries().size(), dir.c_str(),
                secs);
    return 0;
}
