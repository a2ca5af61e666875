#pragma once

#include <array>
#include <string>
#include <string_view>

inline constexpr int kPackCount = 4;
inline constexpr int kLessonsPerPack = 20;
inline constexpr int kExamCount = 3;
inline constexpr int kKeypadPack = 1;

// One of the four built-in courses; its number is NCurso.
struct CoursePack {
    std::array<std::string, kLessonsPerPack> PackBodies;
    std::array<std::string, kLessonsPerPack> PackHeaders;
    // The explanation as it reads on the Latin-American keyboard, where it names a key that
    // sits elsewhere there; empty where Spain's holds for both.
    std::array<std::string, kLessonsPerPack> LatamHeaders;
};

// The built-in texts, read once from the compiled-in resources.
class Catalogue {
  public:
    Catalogue();  // from the compiled-in resources
    Catalogue(std::array<CoursePack, kPackCount> packs, std::array<std::string, kExamCount> exams)
        : packs_(std::move(packs)), exams_(std::move(exams)) {}

    const CoursePack& Pack(int pack) const { return packs_.at(pack); }
    // The explanation of a lesson (index 0 to 19) for the keyboard layout drawn ("es", "latam").
    const std::string& Explanation(int pack, int index, std::string_view layout) const;
    const std::string& Exam(int number) const { return exams_.at(number - 1); }  // 1 to 3
    // The text of the games' words: the last lesson of the third method as stored.
    const std::string& WordSourceText() const { return Pack(3).PackBodies[19]; }

    // Suffix of LabelArchivo for a pack: "", " (Tec. Num)", " (2º Método)", " (3º Método)".
    static std::string PackSuffix(int pack);
    static const std::string& GeneralRules();

  private:
    std::array<CoursePack, kPackCount> packs_;
    std::array<std::string, kExamCount> exams_;
};
