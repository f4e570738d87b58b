#pragma once
// The cross-promotion downloader on the ads object (ads/get_data_from_server.h): the build's
// account code that the race and the analytics put in their event names, and its picture fetch.

#include <string>

namespace zd {

class PromoAccount {
public:
    virtual std::string account_code() const = 0;
    virtual void check_more_inst_images() = 0;

protected:
    ~PromoAccount() = default;
};

}  // namespace zd
