/*
 * Sorts field types at compile time by pattern: a test is false unless a partial specialization
 * matches, and a const or reference type does not match, so callers pass the bare type.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "data/compati/Record.h"
#include "data/compati/Required.h"
#include "platform/core/Object.h"

// What the field readers and writers need to know of a field's C++ type.
namespace zubrix::wire {

template <class T> struct IsRecordRef : std::false_type {};
// The base-class test needs R to be a complete type at the point of use.
template <class R> struct IsRecordRef<Ref<R>> : std::is_base_of<Record, R> {};

template <class T> struct IsRecordList : std::false_type {};
template <class R> struct IsRecordList<std::optional<std::vector<Ref<R>>>> : std::is_base_of<Record, R> {};

template <class T> struct IsRequired : std::false_type {};
template <class T> struct IsRequired<Required<T>> : std::true_type {};

template <class T> struct IsMap : std::false_type {};
template <class K, class V, class C> struct IsMap<std::map<K, V, C>> : std::true_type {};

template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};

// The general form has no type member, so using it on anything but a list of Refs fails to
// compile.
template <class T> struct ListElement {};
template <class R> struct ListElement<std::optional<std::vector<Ref<R>>>> { using type = R; };

}  // namespace zubrix::wire
