#include "LabelCache.h"

#include "Drawable.h"
#include "SurfaceOps.h"
#include "TextCache.h"

#include <algorithm>

#include <cmath>

namespace platform
{
namespace
{
// A label not drawn for about a second and a half is let go; a screen that comes back soon finds its labels.
constexpr uint64_t LABEL_LIFETIME_FRAMES = 90;
// Past this many labels (a screen full of changing figures), every label not drawn last frame is let go at once.
constexpr size_t MAX_LABELS = 256;
// Far beyond any screen and past what some renderers take as one texture: a label this big (a layout fault) is
// not drawn.
constexpr int MAX_LABEL_SIDE = 4096;
// Start values of the pieces' bounding box, beyond any coordinate a piece can have.
constexpr int FAR_AWAY = 1 << 30;

struct Placed
{
    SDL_Surface* surface;
    int x, y;
};
} // namespace

LabelCache::~LabelCache()
{
    Release();
}

void LabelCache::Release()
{
    for (auto& [key, entry] : m_labels)
        if (entry.texture)
            SDL_DestroyTexture(entry.texture);
    m_labels.clear();
    m_renderer = nullptr;
}

void LabelCache::EndFrame()
{
    ++m_frame;
    bool over = m_labels.size() > MAX_LABELS;
    for (auto it = m_labels.begin(); it != m_labels.end();)
    {
        uint64_t age = m_frame - it->second.lastUsed;
        if (age > LABEL_LIFETIME_FRAMES || (over && age > 1))
        {
            if (it->second.texture)
                SDL_DestroyTexture(it->second.texture);
            it = m_labels.erase(it);
        }
        else
            ++it;
    }
}

const LabelCache::Label* LabelCache::Get(SDL_Renderer* renderer, const std::vector<Piece>& pieces)
{
    if (pieces.empty() || !renderer)
        return nullptr;
    if (renderer != m_renderer)
    {
        Release();
        m_renderer = renderer;
    }
    // Placed by whole pixels; the key holds the pieces relative to that anchor.
    Vector2 anchor = glm::floor(pieces.front().leftBaseline);
    LookHash hash;
    for (const Piece& p : pieces)
    {
        hash.Add(static_cast<int>(p.text.size()));
        for (char ch : p.text)
            hash.Add(static_cast<int>(static_cast<unsigned char>(ch)));
        hash.Add(p.size).Add(static_cast<int>(p.face)).Add(p.color);
        hash.Add(glm::round(p.leftBaseline - anchor));
    }
    Entry& entry = m_labels[hash.Value()];
    entry.lastUsed = m_frame;
    if (!entry.texture && !Compose(entry, pieces, anchor))
        return nullptr;
    m_result = {entry.texture, anchor.x + static_cast<float>(entry.offsetX),
                anchor.y + static_cast<float>(entry.offsetY), entry.width, entry.height};
    return &m_result;
}

bool LabelCache::Compose(Entry& entry, const std::vector<Piece>& pieces, Vector2 anchor)
{
    std::vector<Placed> placed;
    int x0 = FAR_AWAY, y0 = FAR_AWAY, x1 = -FAR_AWAY, y1 = -FAR_AWAY;
    for (const Piece& p : pieces)
    {
        SDL_Surface* s = m_text.RenderSurface(p.text, p.size, p.face, p.color);
        if (!s)
            continue;
        int x = static_cast<int>(std::lround(p.leftBaseline.x - anchor.x));
        int y = static_cast<int>(std::lround(p.leftBaseline.y - anchor.y)) - m_text.Ascent(p.size, p.face);
        placed.push_back({s, x, y});
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x + s->w);
        y1 = std::max(y1, y + s->h);
    }
    bool ok = false;
    if (!placed.empty() && x1 > x0 && y1 > y0 && x1 - x0 <= MAX_LABEL_SIDE && y1 - y0 <= MAX_LABEL_SIDE)
    {
        SDL_Surface* label = SDL_CreateRGBSurfaceWithFormat(0, x1 - x0, y1 - y0, 32, SDL_PIXELFORMAT_ARGB8888);
        if (label)
        {
            SDL_FillRect(label, nullptr, 0);
            for (Placed& p : placed)
            {
                SDL_SetSurfaceBlendMode(p.surface, SDL_BLENDMODE_BLEND);
                SDL_Rect at{p.x - x0, p.y - y0, p.surface->w, p.surface->h};
                SDL_BlitSurface(p.surface, nullptr, label, &at);
            }
            UnpremultiplyAlpha(label);
            entry.texture = SDL_CreateTextureFromSurface(m_renderer, label);
            if (entry.texture)
            {
                SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
                entry.offsetX = x0;
                entry.offsetY = y0;
                entry.width = label->w;
                entry.height = label->h;
                ok = true;
            }
            SDL_FreeSurface(label);
        }
    }
    for (Placed& p : placed)
        SDL_FreeSurface(p.surface);
    return ok;
}
} // namespace platform
