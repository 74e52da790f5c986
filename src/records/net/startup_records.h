// Records of the start-up downloads: the list of configuration documents and the built-in
// version configuration.
#pragma once

#include <string>
#include <vector>

#include "records/net/base_response.h"
#include "records/net/net_enums.h"

namespace Velkar {

struct ConfigRequest {
    VELKAR_RECORD(ConfigRequest)
};
struct LinkConfigRequest {
    VELKAR_RECORD(LinkConfigRequest)
};

// One configuration document: its family, its current version and where it lies.
struct ConfigLinkData {
    std::string type;
    // A number here, whereas the versions in ApiConfig and AssetBundlesConfig are text.
    int version = 0;
    std::string url;
    VELKAR_RECORD(ConfigLinkData, type, version, url)
};

// Derives from the envelope, so Failed() applies to it, unlike LinkConfigResponse below.
struct ConfigRespose : BaseResponse {
    std::vector<ConfigLinkData> listConfig;
    VELKAR_RECORD_DERIVED(ConfigRespose, BaseResponse, listConfig)
};

// Repeats three fields of BaseResponse without deriving from it. There is no Failed(), so callers
// test `errorMessage` themselves, and code that takes a BaseResponse won't accept it.
struct LinkConfigResponse {
    int httpCode = 0;
    int errorCode = 0;
    std::string errorMessage;
    std::string allConfigUrl;
    std::string localizationUrl;
    std::string allSkillConfigUrl;
    VELKAR_RECORD(LinkConfigResponse, httpCode, errorCode, errorMessage, allConfigUrl,
                  localizationUrl, allSkillConfigUrl)
};

struct ApiConfig {
    std::string url;
    std::string version;
    VELKAR_RECORD(ApiConfig, url, version)
};
struct AssetBundlesConfig {
    std::string url;
    std::string version;
    VELKAR_RECORD(AssetBundlesConfig, url, version)
};
struct CfgClient {
    std::string allConfig;
    std::string allSkillConfig;
    std::string localizationConfig;
    VELKAR_RECORD(CfgClient, allConfig, allSkillConfig, localizationConfig)
};
struct VersionInfo {
    std::string androidAppId;
    std::string description;
    std::string iosAppId;
    // NONE is 1, not 0; a zero in this field is UPDATE.
    ServerStatus status = ServerStatus::NONE;
    VELKAR_RECORD(VersionInfo, androidAppId, description, iosAppId, status)
};
struct SocketInfo {
    std::string host;
    int port = 0;
    float idleTimeToDc = 0;
    float timeReconnect = 0;
    VELKAR_RECORD(SocketInfo, host, port, idleTimeToDc, timeReconnect)
};

// The built-in version configuration: an alternative source of the hosts.
struct VersionConfigData {
    // The sections are held by value, so they exist even when the document leaves them out. A
    // missing section then looks like one with empty strings and zero numbers, so check a host for
    // emptiness before using it.
    ApiConfig api;
    AssetBundlesConfig assetBundle;
    CfgClient cfgClient;
    VersionInfo versionInfo;
    SocketInfo socketInfo;
    VELKAR_RECORD(VersionConfigData, api, assetBundle, cfgClient, versionInfo, socketInfo)
};

}  // namespace Velkar
