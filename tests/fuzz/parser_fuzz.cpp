// Every reader of the token parser on any text: each either reads or raises a TextFormatError.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/data/parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks the order of the readers, the rest is the text.
    const unsigned program = data[0];
    Parser p(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    for (unsigned step = 0; step < 4096 && !p.IsEnd(); ++step) {
        try {
            switch ((program + step * 7u) % 19u) {
                case 0: p.Int(); break;
                case 1: p.UInt(); break;
                case 2: p.Float(); break;
                case 3: p.Byte(); break;
                case 4: p.Char(); break;
                case 5: p.Bool(); break;
                case 6: p.IsMatching(static_cast<char>(program)); break;
                case 7: p.GetWord(); break;
                case 8: p.Row(); break;
                case 9: p.Paragraph(); break;
                case 10: p.GetTheRestOfLine(); break;
                case 11: p.GetSentenceToLast(static_cast<char>(program ^ 0x5A)); break;
                case 12: p.Skip(';'); break;
                case 13: p.SkipChar(); break;
                case 14: p.SkipToEnd('{', '}'); break;
                case 15: p.GetList<float>([](Parser& q) { return q.Float(); }); break;
                case 16: p.GetSentence('"'); break;
                case 17: (void)Parser::Count(p.Text(), ' '); break;
                default: p.GetTheRest(); break;
            }
        } catch (const TextFormatError&) {
        }
    }
    return 0;
}
