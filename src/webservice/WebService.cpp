#include "webservice/WebService.h"

WebService* WebService::reference = nullptr;
