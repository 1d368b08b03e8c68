#pragma once
// How a field of each C++ type is read from and written to scene data (JSON), shown by
// `dump`, and copied into a template copy. Libraries add codecs for their own field types by
// specialising FieldCodec.

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/class_info.h"
#include "platform/engine/object.h"

namespace eng {

template <class F, class Enable = void>
struct FieldCodec;  // no codec: the field type is not storable

namespace codec_detail {
[[nodiscard]] inline std::string type_error(const char* want, const Json& got) {
  return std::string("expected ") + want + ", found " + got.type_name();
}

// A value as a message shows it: its JSON text cut after about `max_bytes` ("..." marks the
// cut), never throwing on bad UTF-8 and never walking more of a large value than it shows.
inline void excerpt_into(const Json& j, std::string& out, std::size_t max_bytes) {
  if (out.size() >= max_bytes) return;
  if (j.is_array() || j.is_object()) {
    out += j.is_array() ? '[' : '{';
    bool first = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (out.size() >= max_bytes) {
        out += "...";
        break;
      }
      if (!first) out += ',';
      first = false;
      if (j.is_object()) out += Json(it.key()).dump(-1, ' ', false, Json::error_handler_t::replace) + ':';
      excerpt_into(it.value(), out, max_bytes);
    }
    out += j.is_array() ? ']' : '}';
    return;
  }
  if (j.is_string()) {
    const std::string& text = j.get_ref<const std::string&>();
    const bool cut = text.size() > max_bytes;
    out += Json(cut ? text.substr(0, max_bytes) : text).dump(-1, ' ', false, Json::error_handler_t::replace);
    if (cut) out += "...";
    return;
  }
  out += j.dump();
}
inline std::string excerpt(const Json& j, std::size_t max_bytes = 48) {
  std::string out;
  excerpt_into(j, out, max_bytes);
  return out;
}

// A JSON number as a float; an error when it is beyond the range of a float (it would read
// as infinity) or not a number.
[[nodiscard]] inline std::string read_float(const Json& j, float& out) {
  if (!j.is_number()) return type_error("a number", j);
  const double d = j.get<double>();
  if (!(std::abs(d) <= static_cast<double>(std::numeric_limits<float>::max())))
    return "number out of range for a float (at most 3.4e38): " + excerpt(j);
  out = static_cast<float>(d);
  return {};
}

template <int N>
[[nodiscard]] std::string read_floats(const Json& j, float* out) {
  const std::string want = "expected an array of " + std::to_string(N) + " numbers, found ";
  if (!j.is_array() || j.size() != N) return want + excerpt(j);
  for (int i = 0; i < N; ++i) {
    if (!j[i].is_number()) return want + excerpt(j);
    if (std::string err = read_float(j[i], out[i]); !err.empty()) return "element " + std::to_string(i) + ": " + err;
  }
  return {};
}
}  // namespace codec_detail

template <>
struct FieldCodec<bool> {
  static const char* kind() { return "boolean"; }
  static Json read(bool v) { return v; }
  [[nodiscard]] static std::string write(bool& v, const Json& j, const FieldContext*) {
    if (!j.is_boolean()) return codec_detail::type_error("a boolean", j);
    v = j.get<bool>();
    return {};
  }
  static void copy(bool& to, const bool& from, const CopyMap&) { to = from; }
};

template <>
struct FieldCodec<int32_t> {
  static const char* kind() { return "integer"; }
  static Json read(int32_t v) { return v; }
  [[nodiscard]] static std::string write(int32_t& v, const Json& j, const FieldContext*) {
    if (!j.is_number_integer()) return codec_detail::type_error("an integer", j);
    // An unsigned value above the signed 64-bit range would wrap into a small one.
    if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(INT32_MAX))
      return "integer out of 32-bit range: " + j.dump();
    const auto wide = j.get<int64_t>();
    if (wide < INT32_MIN || wide > INT32_MAX) return "integer out of 32-bit range: " + j.dump();
    v = static_cast<int32_t>(wide);
    return {};
  }
  static void copy(int32_t& to, const int32_t& from, const CopyMap&) { to = from; }
};

template <>
struct FieldCodec<float> {
  static const char* kind() { return "number"; }
  static Json read(float v) { return v; }
  [[nodiscard]] static std::string write(float& v, const Json& j, const FieldContext*) {
    return codec_detail::read_float(j, v);
  }
  static void copy(float& to, const float& from, const CopyMap&) { to = from; }
};

template <>
struct FieldCodec<std::string> {
  static const char* kind() { return "text"; }
  static Json read(const std::string& v) { return v; }
  [[nodiscard]] static std::string write(std::string& v, const Json& j, const FieldContext*) {
    if (!j.is_string()) return codec_detail::type_error("a string", j);
    v = j.get<std::string>();
    return {};
  }
  static void copy(std::string& to, const std::string& from, const CopyMap&) { to = from; }
};

template <int N>
struct GlmVecCodec {
  using V = glm::vec<N, float, glm::defaultp>;
  static const char* kind() {
    static const std::string k = "vector of " + std::to_string(N);
    return k.c_str();
  }
  static Json read(const V& v) {
    Json j = Json::array();
    for (int i = 0; i < N; ++i) j.push_back(v[i]);
    return j;
  }
  [[nodiscard]] static std::string write(V& v, const Json& j, const FieldContext*) {
    float f[N];
    auto err = codec_detail::read_floats<N>(j, f);
    if (!err.empty()) return err;
    for (int i = 0; i < N; ++i) v[i] = f[i];
    return {};
  }
  static void copy(V& to, const V& from, const CopyMap&) { to = from; }
};
template <>
struct FieldCodec<glm::vec2> : GlmVecCodec<2> {};
template <>
struct FieldCodec<glm::vec3> : GlmVecCodec<3> {};
template <>
struct FieldCodec<glm::vec4> : GlmVecCodec<4> {};

// Rotations are written as Euler angles in degrees [x, y, z].
template <>
struct FieldCodec<glm::quat> {
  static const char* kind() { return "rotation in degrees"; }
  static Json read(const glm::quat& q) {
    const glm::vec3 e = glm::degrees(glm::eulerAngles(q));
    return Json::array({e.x, e.y, e.z});
  }
  [[nodiscard]] static std::string write(glm::quat& q, const Json& j, const FieldContext*) {
    float f[3];
    auto err = codec_detail::read_floats<3>(j, f);
    if (!err.empty()) return err;
    q = glm::quat(glm::radians(glm::vec3(f[0], f[1], f[2])));
    return {};
  }
  static void copy(glm::quat& to, const glm::quat& from, const CopyMap&) { to = from; }
};

// A reference to an object, written as its scene path or "template:NAME", or null.
template <>
struct FieldCodec<Ref<Object>> {
  static const char* kind() { return "object reference"; }
  static Json read(const Ref<Object>& r) { return r ? Json(r->path()) : Json(nullptr); }
  [[nodiscard]] static std::string write(Ref<Object>& r, const Json& j, const FieldContext* ctx) {
    if (j.is_null()) {
      r.reset();
      return {};
    }
    if (!j.is_string()) return codec_detail::type_error("an object path or null", j);
    if (!ctx) return "object references cannot be set here";
    std::string error;
    Object* o = ctx->resolve_object(j.get<std::string>(), error);
    if (!o) return error;
    r.reset(o);
    return {};
  }
  static void copy(Ref<Object>& to, const Ref<Object>& from, const CopyMap& map) { to.reset(map.map(from.get())); }
};

// A reference to a component, written as the path of the object that carries it.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  // (The class name is not used here: a class may refer to its own kind while it is being
  // described.)
  static const char* kind() { return "component reference"; }
  static Json read(const Ref<T>& r) { return r ? Json(r->object().path()) : Json(nullptr); }
  [[nodiscard]] static std::string write(Ref<T>& r, const Json& j, const FieldContext* ctx) {
    if (j.is_null()) {
      r.reset();
      return {};
    }
    if (!j.is_string()) return codec_detail::type_error("an object path or null", j);
    if (!ctx) return "object references cannot be set here";
    std::string error;
    Object* o = ctx->resolve_object(j.get<std::string>(), error);
    if (!o) return error;
    T* c = o->get<T>();
    if (!c) return "object '" + j.get<std::string>() + "' has no " + T::static_class().name();
    r.reset(c);
    return {};
  }
  static void copy(Ref<T>& to, const Ref<T>& from, const CopyMap& map) {
    to.reset(static_cast<T*>(map.map(static_cast<Component*>(from.get()))));
  }
};

template <class F>
struct FieldCodec<std::vector<F>> {
  static const char* kind() {
    static const std::string k = std::string("list of ") + FieldCodec<F>::kind();
    return k.c_str();
  }
  static Json read(const std::vector<F>& v) {
    Json j = Json::array();
    for (const auto& e : v) j.push_back(FieldCodec<F>::read(e));
    return j;
  }
  [[nodiscard]] static std::string write(std::vector<F>& v, const Json& j, const FieldContext* ctx) {
    if (!j.is_array()) return codec_detail::type_error("an array", j);
    std::vector<F> out(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      auto err = FieldCodec<F>::write(out[i], j[i], ctx);
      if (!err.empty()) return "element " + std::to_string(i) + ": " + err;
    }
    v = std::move(out);
    return {};
  }
  static void copy(std::vector<F>& to, const std::vector<F>& from, const CopyMap& map) {
    to.resize(from.size());
    for (size_t i = 0; i < from.size(); ++i) FieldCodec<F>::copy(to[i], from[i], map);
  }
};

// Which objects a field's value refers to: object and component references, and lists of them.
template <class F>
struct field_refers : std::false_type {};
template <>
struct field_refers<Ref<Object>> : std::true_type {
  static void collect(const Ref<Object>& r, std::vector<const Object*>& out) {
    if (r) out.push_back(r.get());
  }
};
template <class T>
struct field_refers<Ref<T>> : std::bool_constant<std::is_base_of_v<Component, T>> {
  static void collect(const Ref<T>& r, std::vector<const Object*>& out) {
    if (r) out.push_back(&r->object());
  }
};
template <class F>
struct field_refers<std::vector<F>> : field_refers<F> {
  static void collect(const std::vector<F>& v, std::vector<const Object*>& out) {
    for (const F& e : v) field_refers<F>::collect(e, out);
  }
};

}  // namespace eng
