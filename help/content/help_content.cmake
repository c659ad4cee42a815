# The help sources, listed for the build: topic files, then the texts of the PPL words.
set(help_content_dir ${CMAKE_CURRENT_LIST_DIR})
set(help_topic_files
  ${help_content_dir}/viewer.txt
  ${help_content_dir}/contents.txt
  ${help_content_dir}/editor.txt
)
set(help_word_files
  ${help_content_dir}/words/statements.txt
  ${help_content_dir}/words/functions.txt
  ${help_content_dir}/words/constants.txt
  ${help_content_dir}/words/macros.txt
)
