#pragma once

#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace km {

// On the bookshelves of libraries, guild halls and temples: a few random
// books, drawn on the first frame, listed when the shelf is activated; the
// chosen one opens in the book reader.
class KorvanmereBookshelf : public Component
{
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<KorvanmereBookshelf>(*this); }

    // None until the first frame.
    std::optional<std::vector<int32_t>> books;

    // Temples and guild halls let only those with library access read;
    // elsewhere a picker lists the titles.
    void ReadBook();
    void BookShelf_OnItemPicked(int32_t index, const std::string& bookName);

protected:
    void Start() override;

private:
    // The shelf's books that have a title, in shelf order.
    std::vector<int32_t> TitledBooks() const;
};

} // namespace km
