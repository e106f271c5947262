#include "monetization/TAGS.h"

namespace gt {

const std::string TAGS::USER_ID = "user_id";

}  // namespace gt
