// The game server's readers of a request body: the form decoder, and the checks of an uploaded
// creature's "data" field (which run the game's save reader). Neither may crash or hang.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "server/form.h"
#include "server/uploaded_creature.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static const Catalogue catalogue = Catalogue::Load();
    const std::string_view body(reinterpret_cast<const char*>(bytes), size);
    try {
        const server::Form form = server::Form::Parse(body);
        (void)server::RefuseCreatureData(form.Get("data"), catalogue);
        (void)form.GetInt("offset");
    } catch (const server::FormError&) {
    }
    // The whole input as a creature text, too: most inputs are not forms.
    (void)server::RefuseCreatureData(body, catalogue);
    return 0;
}
