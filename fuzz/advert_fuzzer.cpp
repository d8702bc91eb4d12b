// The decoding of adverts, as the online service and the local advert program send them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "online/fetch_ad_thread.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    InitialiseFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* bytes = reinterpret_cast<const char*>(data);
    DecodeServiceAdvert(std::string(bytes, size));
    DecodeLocalAdvert(bytes, size);
    return 0;
}
