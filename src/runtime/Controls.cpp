/*
 * Holds a label's text either as a string or as a number, turned into decimal text only when str()
 * is next asked for it.
 */
#include "runtime/Controls.h"

#include <charconv>

namespace ostravel::runtime {

const std::string& LabelText::str() const
{
    if (textStale_) {
        char buffer[24];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, *number_);
        text_.assign(buffer, end);
        textStale_ = false;
    }
    return text_;
}

void LabelText::set(std::string text)
{
    text_ = std::move(text);
    number_.reset();
    textStale_ = false;
}

std::int64_t LabelText::parsedNumber() const
{
    std::int64_t value = 0;
    // from_chars leaves value untouched on failure, so text not starting with a number gives 0;
    // "12ab" gives 12.
    std::from_chars(text_.data(), text_.data() + text_.size(), value);
    return value;
}

}  // namespace ostravel::runtime
