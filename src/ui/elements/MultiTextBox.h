#pragma once

#include "core/settings/SettingsText.h"
#include "engine/math/Rect.h"
#include "ui/elements/NumericMode.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextBox.h"
#include "utility/Tuple.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace km {

// A grid of text boxes for entering several values at once, mostly a pair
// of whole numbers or of decimals side by side (the mod settings' pairs).
// A layout fills the element's own rectangle with `columns` x `rows` cells,
// boxes leaving a gap of HorizontalSpace of a cell's width (VerticalSpace
// of its height) between them, and shows the default texts as the boxes'
// hints; the getters read back what was typed, or the hint while a box is
// empty. Numbers are read and written in the text boxes' fixed culture
// ('-', '.'); a text that is no number throws SettingValueError ("Input
// string was not in a correct format.").
//
// Grid: all boxes in one row when MaxItemsPerRow is -1 (or not positive),
// or greater than the number of boxes; otherwise MaxItemsPerRow columns and
// n / MaxItemsPerRow whole rows, the boxes of an uneven remainder placed
// against the bottom edge. Each layout replaces every child (the panel's
// outline too) and every box: what was typed is lost. Main thread only.
class MultiTextBox : public Panel
{
public:
    using AddTextBoxCallback = std::function<void(TextBox&)>;
    using LayoutStep = std::function<void(MultiTextBox&)>;

    static constexpr float defaultSpace = 0.05f;

    MultiTextBox() = default;
    explicit MultiTextBox(AddTextBoxCallback onAddTextBox) : OnAddTextBoxCallback(std::move(onAddTextBox)) {}
    ~MultiTextBox() override;

    // A box at `rect` (native units) with `maxItemsPerRow` as given, laid
    // out by `doLayout` (normally a DoLayout call).
    static std::shared_ptr<MultiTextBox> Make(const km::Rect& rect, const LayoutStep& doLayout,
                                              int32_t maxItemsPerRow = -1,
                                              AddTextBoxCallback onAddTextBoxCallback = nullptr);

    // --- settings ---
    // Position and size in one.
    km::Rect Rect() const;
    void SetRect(const km::Rect& value);
    // Clamped to 0 to 1; used by the next layout.
    float HorizontalSpace() const { return horizontalSpace; }
    void SetHorizontalSpace(float value);
    float VerticalSpace() const { return verticalSpace; }
    void SetVerticalSpace(float value);
    // Any negative value is stored as -1.
    int32_t MaxItemsPerRow() const { return maxItemsPerRow; }
    void SetMaxItemsPerRow(int32_t value) { maxItemsPerRow = value < 0 ? -1 : value; }
    // The boxes' focus outlines, from the next layout on.
    bool EnableOutline() const { return enableOutline; }
    void SetEnableOutline(bool value) { enableOutline = value; }

    // --- layouts ---
    // `size` boxes without default texts.
    void DoLayout(int32_t size, bool isNumeric, km::NumericMode numericMode);
    // One box per text, not numeric.
    void DoLayout(const std::vector<std::string>& defaultText);
    // One numeric box per value (Integer or Float mode), showing it.
    void DoLayout(const std::vector<int32_t>& defaultValues);
    void DoLayout(const std::vector<float>& defaultValues);

    // --- the last layout ---
    int32_t Rows() const { return rows; }
    int32_t Columns() const { return columns; }
    // Row by row, left to right.
    const std::vector<std::shared_ptr<TextBox>>& TextBoxes() const { return textBoxes; }
    // Called with each box as it is added.
    AddTextBoxCallback OnAddTextBoxCallback;

    // --- values (the indexed getters throw std::out_of_range for a box
    // that is not there) ---
    // The boxes in order, each read by `Read` only when the enumeration
    // reaches it (so a bad text throws there, not before).
    template <typename T>
    class Values
    {
    public:
        using Boxes = std::vector<std::shared_ptr<TextBox>>;
        using Read = T (*)(const TextBox&);

        class Iterator
        {
        public:
            using iterator_category = std::input_iterator_tag;
            using value_type = T;
            using difference_type = std::ptrdiff_t;
            using pointer = void;
            using reference = T;

            Iterator(Boxes::const_iterator at, Read read) : at_(at), read_(read) {}
            T operator*() const { return read_(**at_); }
            Iterator& operator++()
            {
                ++at_;
                return *this;
            }
            bool operator==(const Iterator& other) const { return at_ == other.at_; }

        private:
            Boxes::const_iterator at_;
            Read read_;
        };

        Values(const Boxes& boxes, Read read) : boxes_(&boxes), read_(read) {}
        Iterator begin() const { return Iterator(boxes_->begin(), read_); }
        Iterator end() const { return Iterator(boxes_->end(), read_); }

    private:
        const Boxes* boxes_;
        Read read_;
    };

    // The boxes' result texts, and those texts as numbers.
    Values<std::string> GetInput() const { return Values<std::string>(textBoxes, &InputOf); }
    Values<int32_t> GetIntValues() const { return Values<int32_t>(textBoxes, &IntOf); }
    Values<float> GetFloatValues() const { return Values<float>(textBoxes, &FloatOf); }
    int32_t GetIntValue(int32_t index) const;
    float GetFloatValue(int32_t index) const;
    // The box at column + row x Columns.
    int32_t GetIntValue(int32_t row, int32_t column) const { return GetIntValue(column + row * columns); }
    float GetFloatValue(int32_t row, int32_t column) const { return GetFloatValue(column + row * columns); }
    // The first two boxes of a row.
    Tuple<int32_t, int32_t> GetIntTuple(int32_t row) const;
    Tuple<float, float> GetFloatTuple(int32_t row) const;

private:
    static std::string InputOf(const TextBox& box) { return box.ResultText(); }
    static int32_t IntOf(const TextBox& box) { return SettingsText::ParseInt(box.ResultText()); }
    static float FloatOf(const TextBox& box) { return SettingsText::ParseFloat(box.ResultText()); }
    void Layout(const std::vector<std::string>& texts, bool isNumeric, km::NumericMode numericMode);
    const TextBox& Box(int32_t index) const;

    float horizontalSpace = defaultSpace;
    float verticalSpace = defaultSpace;
    int32_t maxItemsPerRow = -1;
    bool enableOutline = true;
    int32_t rows = 0;
    int32_t columns = 0;
    std::vector<std::shared_ptr<TextBox>> textBoxes;
};

} // namespace km
