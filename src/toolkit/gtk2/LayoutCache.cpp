/*
 * Keeps up to eight layouts keyed by font height and text, most recently used first, shared by the
 * measurer and the painter of one window.
 */
#include "toolkit/gtk2/LayoutCache.h"

#include <algorithm>

namespace {

constexpr std::size_t kCapacity = 8;

}  // namespace

LayoutCache::~LayoutCache() {
    Clear();
}

void LayoutCache::Clear() {
    for (Entry& entry : entries_) g_object_unref(entry.layout);
    entries_.clear();
}

PangoLayout* LayoutCache::Get(std::int32_t fontHeight, std::string_view text) {
    auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        return entry.fontHeight == fontHeight && entry.text == text;
    });
    if (found == entries_.end()) {
        PangoLayout* layout = nullptr;
        // When the cache is full, the least recently used layout is given the new text instead of
        // being freed, so at most eight layouts exist between clears.
        if (entries_.size() == kCapacity) {
            layout = entries_.back().layout;
            entries_.pop_back();
        } else {
            layout = pango_layout_new(context_.Get());
            pango_layout_set_single_paragraph_mode(layout, TRUE);
        }
        pango_layout_set_font_description(layout, font_.At(fontHeight));
        pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
        entries_.insert(entries_.begin(), Entry{fontHeight, std::string(text), layout});
        return layout;
    }
    // A hit moves to the front without changing the others' order: a hit at index 3 shifts entries
    // 0 to 2 down by one.
    std::rotate(entries_.begin(), found, found + 1);
    return entries_.front().layout;
}
