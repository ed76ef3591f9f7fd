#pragma once

#include "FigureParams.h"
#include "ShapeDrawing.h"

#include <optional>
#include <string>

namespace platform
{
// The looks figures are drawn in, by name: each a palette the parts fall back on and the choice of hair, clothes and
// face the parts are drawn with. The engine's own is PLAIN; a game adds its characters with Add (the same name
// again replaces that look), from its layer's registration.
struct FigureStyles
{
    struct Palette
    {
        Color skin;
        Color main;
        Color secondary;
        Color hair;
        Color outline;
        Color accent; // the bow in long hair, the mask
    };
    enum class Hair
    {
        SHORT,      // a cap of hair with a tuft over the forehead
        LONG,       // hair falling behind the head, with a bow on top in the accent colour
        KNITTED_CAP // a knitted cap in the hair colour, with a turned-up band and a bobble
    };
    enum class Clothes
    {
        SHIRT,          // a shirt with an open collar, a belt and trousers
        STRIPED_JERSEY, // a jersey striped across, a belt and trousers
        DRESS           // a dress flaring towards the hem over bare legs, shoes to match the dress
    };
    enum class Face
    {
        FRIENDLY, // blushing cheeks, brows in the hair's colour, a smile
        MENACING  // no blush, dark brows sloping down to the nose (gone when the figure is), a smirk
    };
    struct Definition
    {
        std::string name;
        Palette palette;
        Hair hair = Hair::SHORT;
        Clothes clothes = Clothes::SHIRT;
        Face face = Face::FRIENDLY;
        bool mask = false; // a mask across the eyes in the accent colour; the eyes' strokes are then white
    };

    static FigureLook Add(Definition definition);
    static std::optional<FigureLook> Find(const std::string& name);
    // A look that is not registered reads as PLAIN.
    static const Definition& Of(FigureLook look);
    // "PLAIN, ...", for messages.
    static std::string NamesList();

    static const Palette& For(FigureLook look)
    {
        return Of(look).palette;
    }
    static void Draw(ShapeDrawing& d, const FigureParams& figure);
};
} // namespace platform
