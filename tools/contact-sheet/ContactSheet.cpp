// pinflow_contact_sheet OUT.png COLUMNS FONT LABEL=IMAGE.png...: tiles the images, all scaled to the size of the
// first, COLUMNS to a row, each with its label underneath, into one PNG.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
constexpr int GAP = 12;
constexpr int LABEL_HEIGHT = 34;
constexpr SDL_Color BACKGROUND{24, 27, 38, 255};
constexpr SDL_Color LABEL{240, 240, 240, 255};

// The image is a plain pointer that copies share. The drawing loop in main frees it once, after
// the tile is on the sheet.
struct Tile
{
    std::string label;
    SDL_Surface* image = nullptr;
};

void DrawLabel(TTF_Font* font, const std::string& text, SDL_Surface* sheet, int x, int y, int width)
{
    SDL_Surface* line = TTF_RenderUTF8_Blended(font, text.c_str(), LABEL);
    if (!line)
        return;
    SDL_Rect at{x + (width - line->w) / 2, y + (LABEL_HEIGHT - line->h) / 2, line->w, line->h};
    SDL_BlitSurface(line, nullptr, sheet, &at);
    SDL_FreeSurface(line);
}
} // namespace

int main(int argc, char** argv)
{
    // Five arguments include the program name and at least one image, which is what lets tiles[0]
    // be read below.
    if (argc < 5)
    {
        std::fprintf(stderr, "usage: pinflow_contact_sheet OUT.png COLUMNS FONT LABEL=IMAGE.png...\n");
        return 2;
    }
    // Text that is not a number gives 0, which the check below rejects.
    const int columns = std::atoi(argv[2]);
    if (columns < 1 || SDL_Init(0) != 0 || TTF_Init() != 0 || !(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG))
    {
        std::fprintf(stderr, "pinflow_contact_sheet: bad column count or no SDL\n");
        return 2;
    }
    TTF_Font* font = TTF_OpenFont(argv[3], 20);
    if (!font)
    {
        std::fprintf(stderr, "pinflow_contact_sheet: cannot open the font %s: %s\n", argv[3], TTF_GetError());
        return 2;
    }
    std::vector<Tile> tiles;
    for (int i = 4; i < argc; ++i)
    {
        const std::string arg = argv[i];
        const size_t eq = arg.find('=');
        // Splits at the first equals sign, so a path may contain one but a label may not:
        // "a=b=c.png" is label "a", file "b=c.png". Without one, the argument serves as both.
        Tile tile{eq == std::string::npos ? arg : arg.substr(0, eq), nullptr};
        const std::string file = eq == std::string::npos ? arg : arg.substr(eq + 1);
        SDL_Surface* loaded = IMG_Load(file.c_str());
        if (!loaded)
        {
            std::fprintf(stderr, "pinflow_contact_sheet: %s: %s\n", file.c_str(), IMG_GetError());
            return 1;
        }
        // Brings every image to the sheet's own pixel format, whatever the file held. The
        // conversion is a new surface, so the loaded one is freed.
        tile.image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        tiles.push_back(tile);
    }
    const int w = tiles[0].image->w, h = tiles[0].image->h;
    // Rounds up so that a part-filled row still counts: 7 tiles in 3 columns give (7 + 2) / 3 = 3
    // rows.
    const int rows = (static_cast<int>(tiles.size()) + columns - 1) / columns;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(
        0, GAP + columns * (w + GAP), GAP + rows * (h + LABEL_HEIGHT + GAP), 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, BACKGROUND.r, BACKGROUND.g, BACKGROUND.b, 255));
    for (size_t i = 0; i < tiles.size(); ++i)
    {
        // Fills row by row: with 3 columns, tile 4 goes to column 1, row 1, both counted from 0.
        const int x = GAP + static_cast<int>(i) % columns * (w + GAP);
        const int y = GAP + static_cast<int>(i) / columns * (h + LABEL_HEIGHT + GAP);
        SDL_Rect to{x, y, w, h};
        SDL_BlitScaled(tiles[i].image, nullptr, sheet, &to);
        DrawLabel(font, tiles[i].label, sheet, x, y + h, w);
        SDL_FreeSurface(tiles[i].image);
    }
    // The result is kept so that everything is released before a failure is reported.
    const int saved = IMG_SavePNG(sheet, argv[1]);
    SDL_FreeSurface(sheet);
    TTF_CloseFont(font);
    TTF_Quit();
    SDL_Quit();
    if (saved != 0)
    {
        std::fprintf(stderr, "pinflow_contact_sheet: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
