/*
 * Sends a picture's name and natural pixel size to the page; nullptr sends an empty name and zero
 * size, which means no picture.
 */
#include "web/ShowPicture.h"

#include "web/Dom.h"

namespace ostravel::web {

void showPicture(int element, const runtime::Picture* picture)
{
    if (picture == nullptr) {
        ostravel_dom_picture(element, "", 0, 0, 0);
        return;
    }
    ostravel_dom_picture(element, picture->name.data(), static_cast<int>(picture->name.size()), picture->widthPx,
                         picture->heightPx);
}

}  // namespace ostravel::web
