// The coin trails the two flights follow.
#include "core/World.h"
#include "track/Makesupway.h"

vq::Routine Makesupway::creacoinforitemfly(float) {
  co_return;
}

vq::Routine Makesupway::createcoinforitemflylong(float) {
  co_return;
}
