// Writes the bend-type blocks into the folder that it is given, one drawing for each built-in type, at build time.
#include "core/shop.h"
#include "print/blocks/bend_type_blocks.h"
#include "print/pictures/sample_shapes.h"

#include <filesystem>
#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    std::filesystem::create_directories(folder);
    const torvik::Shop shop;
    for (const std::string& type : torvik::builtInPictureTypes()) {
        std::string name = type;
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        std::ofstream file(folder / (name + ".DXF"), std::ios::binary);
        file << torvik::bendTypeBlock(type, shop);
        if (!file) {
            std::cerr << "cannot write " << (folder / name).string() << '\n';
            return 1;
        }
    }
    return 0;
}
