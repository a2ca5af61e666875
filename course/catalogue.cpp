/*
 * Loads the built-in lessons, explanations and exams into memory when a Catalogue is
 * default-constructed, so later lookups read no files and hand out references into it. A text that
 * cannot be opened becomes an empty string, not an error, and Explanation uses that emptiness to
 * choose between two versions. The pack suffixes and general rules are fixed in the code.
 */
#include "catalogue.h"

#include <QFile>
#include <cstdio>

namespace {

// Bytes are kept as stored, with no decoding or change of line ends. A missing resource and an
// empty one look the same to the caller.
std::string ReadResource(const char* path) {
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace

Catalogue::Catalogue() {
    char path[64];
    for (int p = 0; p < kPackCount; ++p) {
        for (int n = 1; n <= kLessonsPerPack; ++n) {
            // File numbers start at 1 and array indexes at 0: pack0/01.txt goes to PackBodies[0]
            // of pack 0.
            std::snprintf(path, sizeof path, ":/lessons/pack%d/%02d.txt", p, n);
            packs_[p].PackBodies[n - 1] = ReadResource(path);
            std::snprintf(path, sizeof path, ":/lessons/pack%d/%02d.exp", p, n);
            packs_[p].PackHeaders[n - 1] = ReadResource(path);
            std::snprintf(path, sizeof path, ":/lessons/pack%d/%02d.latam.exp", p, n);
            packs_[p].LatamHeaders[n - 1] = ReadResource(path);
        }
    }
    for (int n = 1; n <= kExamCount; ++n) {
        std::snprintf(path, sizeof path, ":/exams/examen%d.txt", n);
        exams_[n - 1] = ReadResource(path);
    }
}

const std::string& Catalogue::Explanation(int pack, int index, std::string_view layout) const {
    const CoursePack& texts = Pack(pack);
    // at throws std::out_of_range for a bad index, even if the layout is not latam. The reference
    // returned lasts as long as the Catalogue.
    const std::string& latam = texts.LatamHeaders.at(index);
    return layout == "latam" && !latam.empty() ? latam : texts.PackHeaders.at(index);
}

std::string Catalogue::PackSuffix(int pack) {
    switch (pack) {
        case 1:
            return " (Tec. Num)";
        case 2:
            return " (2º Método)";
        case 3:
            return " (3º Método)";
        default:
            return "";
    }
}

const std::string& Catalogue::GeneralRules() {
    // Built at the first call and kept to the program's end, so the reference stays valid.
    static const std::string rules =
        "Normas generales:\r\n"
        "  * Colocar los dedos correctamente en el teclado.\r\n"
        "  * No levantar los dedos meñiques de su posición.\r\n"
        "  * Pulsar la barra espaciadora solo con  los dedos pulgares.\r\n"
        "  * No mirar al teclado.\r\n"
        "  * Repetir los ejercicios un mínimo de dos veces.\r\n"
        "  * Pasar al ejercicio siguiente, sólo si se ha realizado el actual con nota superior a "
        "65.\r\n"
        "  * Concentrarse para saber siempre la tecla y el dedo que se está utilizando.\r\n"
        "  * Dedicar un tiempo diario a la realización de ejercicios.\r\n"
        "\r\n"
        "Normas posturales:\r\n"
        "  * La espalda debe permanecer recta.\r\n"
        "  * Los brazos deben estar pegados al cuerpo y los codos en ángulo recto.\r\n"
        "  * Los dedos, deben estar relajados.\r\n"
        "  * Las pulsaciones deben ser suaves y precisas.";
    return rules;
}
