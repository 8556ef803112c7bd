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

void LabelText::setNumber(std::int64_t value)
{
    number_ = value;
    textStale_ = true;
}

std::int64_t LabelText::number() const
{
    if (number_)
        return *number_;
    std::int64_t value = 0;
    std::from_chars(text_.data(), text_.data() + text_.size(), value);
    return value;
}

}  // namespace ostravel::runtime
