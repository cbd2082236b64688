# embed_file(<target> <symbol> <file>): compiles the file's bytes into <target> as
# `extern const std::span<const std::uint8_t> <symbol>`.
function(embed_file target symbol file)
  set(out "${CMAKE_CURRENT_BINARY_DIR}/embedded/${symbol}.cpp")
  add_custom_command(OUTPUT "${out}"
    COMMAND asset_packer blob ${symbol} "${file}" "${out}"
    DEPENDS asset_packer "${file}"
    COMMENT "Embedding ${file}"
    VERBATIM)
  target_sources(${target} PRIVATE "${out}")
endfunction()
