/*
 * Looks up the graphic's RectTransform at each call, keeping no pointer itself.
 */
#include "platform/render/ui/UIGraphic.h"

#include "platform/render/ui/RectTransform.h"

namespace gt {

RectTransform* UIGraphic::GetRectTransform() const {
    return GetComponent<RectTransform>();
}

}  // namespace gt
