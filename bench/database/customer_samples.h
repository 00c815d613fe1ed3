#pragma once

// The customer of the benchmarks, as the customer download answers it:
// about 1.3 kB of JSON text with one address. The database's download and
// search benchmarks and the customers page's read the same customers.

#include <string>

namespace zt_bench {

inline const char* const kCustomerFirstNames[] = {"Asha", "Ravi", "Meena", "Arjun", "Priya", "Kiran", "Sunil", "Divya"};
inline const char* const kCustomerLastNames[] = {"Rao", "Kumar", "Sharma", "Iyer", "Patel", "Singh", "Nair", "Das"};

// One customer of the customer download with one address (about 1.3 kB).
inline void addSampleCustomer(std::string& out, int id) {
    const std::string n = std::to_string(id);
    const std::string first = kCustomerFirstNames[id % 8];
    const std::string last = kCustomerLastNames[(id / 8) % 8];
    const std::string phone = std::to_string(9000000000LL + id * 7919LL % 999999999LL);
    out += "{\"custID\":" + n + ",\"countryCodeForCompanyPerson\":\"\",\"phoneCode\":\"+91\",\"countryCode\":\"IN\","
           "\"customerAccountID\":" + std::to_string(100000 + id) + ",\"customerAccountName\":\"" + first + " " + last +
           "\",\"customerType\":\"INDIVIDUAL\",\"firstName\":\"" + first + n + "\",\"middleName\":\"\",\"lastName\":\"" +
           last + "\",\"email\":\"" + first + "." + n + "@example.invalid\",\"phone\":\"" + phone +
           "\",\"addressLine1\":\"" + n + " MG Road\",\"addressLine2\":\"Near the park\",\"city\":\"Pune\",\"state\":"
           "\"Maharashtra\",\"country\":\"India\",\"pincode\":\"411001\",\"gender\":\"FEMALE\",\"notes\":\"\","
           "\"landmark\":\"Opposite the bank\",\"DOB\":\"1990-05-01\",\"anniversary\":\"\",\"gstNumber\":\"\","
           "\"companyContactPersonName\":\"\",\"companyContactPersonPhone\":\"\",\"orderCount\":3,\"purchase\":1520.5,"
           "\"discount\":0,\"revenuePerOrder\":506.83,\"discountPerOrder\":0,\"balance\":0,\"priceListID\":-1,"
           "\"passportNumber\":\"\",\"customerGroupID\":4,\"panNumber\":\"ABCDE1234F\",\"aadharNumber\":\"\","
           "\"customerGroupName\":\"Regular\",\"createdOnLocal\":\"2026-01-02 10:00:00\",\"createdOnUTC\":"
           "\"2026-01-02 04:30:00\",\"address\":[{\"ID\":" + std::to_string(500000 + id) + ",\"customerID\":" + n +
           ",\"addressType\":\"BILLING\",\"addressLine1\":\"" + n + " MG Road\",\"addressLine2\":\"Near the park\","
           "\"city\":\"Pune\",\"state\":\"Maharashtra\",\"country\":\"India\",\"pincode\":\"411001\",\"location\":"
           "\"Camp\",\"landmark\":\"Opposite the bank\",\"isPrimaryAddress\":1,\"isActive\":1,\"countryCode\":\"+91\","
           "\"name\":\"" + first + "\",\"email\":\"\",\"phone\":\"" + phone + "\",\"gstNumber\":\"\",\"tanNumber\":\"\"}]}";
}

// The customer download's answer of the customers `first` to `last`.
inline std::string sampleCustomerPage(int first, int last) {
    std::string body = "[";
    body.reserve(static_cast<std::size_t>(last - first + 1) * 1400);
    for (int id = first; id <= last; ++id) {
        if (id != first) body += ',';
        addSampleCustomer(body, id);
    }
    body += ']';
    return body;
}

}  // namespace zt_bench
