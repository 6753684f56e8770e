// Any bytes as a configuration document: read or refused, never a crash, and a refused one
// leaves the record as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "online/mydtatajson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::string_view document(reinterpret_cast<const char*>(bytes), size);
  mydtatajson record;
  record.app_version = -7;
  record.update_message = "before";
  const mydtatajson before = record;
  std::string error;
  if (!readGameSettings(document, record, error) && (!(record == before) || error.empty())) std::abort();
  return 0;
}
