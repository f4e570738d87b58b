#pragma once
// The cross-promotion banner refresh on a start or loading panel (ads/banner_handler_script.h):
// the panel's owner stops it when the panel's time is over.

namespace zd {

class BannerRefresh {
public:
    virtual void stop_banner_checks() = 0;

protected:
    ~BannerRefresh() = default;
};

}  // namespace zd
