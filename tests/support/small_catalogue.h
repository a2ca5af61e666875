#pragma once

#include <string>

#include "catalogue.h"

// Every lesson reads "p<pack> l<lesson>" then "segunda"; pack 1 lesson 3 prepares to five lines,
// the fourth of 27 characters; pack 1 lesson 4 has nothing to type.
inline Catalogue SmallCatalogue() {
    std::array<CoursePack, kPackCount> packs;
    for (int p = 0; p < kPackCount; ++p)
        for (int i = 0; i < kLessonsPerPack; ++i) {
            packs[p].PackBodies[i] =
                "p" + std::to_string(p) + " l" + std::to_string(i + 1) + "\r\nsegunda";
            packs[p].PackHeaders[i] = "Explica " + std::to_string(i + 1);
        }
    packs[1].PackBodies[2] =
        "1 2 3\r\n\r\n  456 789\r\n+-*/\r\n\t987 654 321 123 456 789 000  \r\n12 34\r\n";
    packs[1].PackBodies[3] = "  \r\n\r\n";
    return Catalogue(packs, {"uno", "dos", "tres"});
}
